#pragma once
#include "1CodeBase/Services/IService.h"
#include "1CodeBase/Services/Input/MobileInputActions.h"

namespace _1CodeBase::Services::Input {

class IInputService : public IService {
 public:
  // The one shared set, the same object for the life of the service: components keep it.
  virtual MobileInputActions& Actions() = 0;
  virtual void EnableRunInput() = 0;
  virtual void DisableRunInput() = 0;
};

}  // namespace _1CodeBase::Services::Input
