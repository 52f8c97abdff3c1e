#pragma once
#include "1CodeBase/Services/Input/IInputService.h"

namespace _1CodeBase::Services::Input {

// Owns the game's one shared set of input actions: Gameplay is on from the start, Run (the
// steering) only while somebody enables it.
class InputService : public IInputService {
 public:
  InputService();

  MobileInputActions& Actions() override { return _actions; }
  void EnableRunInput() override;
  void DisableRunInput() override;

 private:
  MobileInputActions _actions;
};

}  // namespace _1CodeBase::Services::Input
