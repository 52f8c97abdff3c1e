#pragma once
#include "1CodeBase/Services/IService.h"
#include "1CodeBase/Services/Input/MobileInputActions.h"

#include <memory>

namespace _1CodeBase::Services::Input {

class IInputService : public IService {
 public:
  virtual MobileInputActions& Actions() = 0;
  virtual void SetActions(std::shared_ptr<MobileInputActions> actions) = 0;
  virtual void EnableRunInput() = 0;
  virtual void DisableRunInput() = 0;
};

}  // namespace _1CodeBase::Services::Input
