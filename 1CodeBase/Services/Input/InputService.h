#pragma once
#include "1CodeBase/Services/Input/IInputService.h"

#include <memory>

namespace _1CodeBase::Services::Input {

// Owns the game's one shared set of input actions: Gameplay is on from the start, Run (the
// steering) only while somebody enables it.
class InputService : public IInputService {
 public:
  InputService();

  MobileInputActions& Actions() override { return *_actions; }
  // Null is refused.
  void SetActions(std::shared_ptr<MobileInputActions> actions) override;
  void EnableRunInput() override;
  void DisableRunInput() override;

 private:
  std::shared_ptr<MobileInputActions> _actions;
};

}  // namespace _1CodeBase::Services::Input
