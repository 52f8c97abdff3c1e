#include "1CodeBase/Services/Input/InputService.h"

#include <stdexcept>

namespace _1CodeBase::Services::Input {

InputService::InputService() : _actions(std::make_shared<MobileInputActions>()) { _actions->Gameplay().Enable(); }

void InputService::SetActions(std::shared_ptr<MobileInputActions> actions) {
  if (!actions) throw std::invalid_argument("InputService needs a set of input actions");
  _actions = std::move(actions);
}

void InputService::EnableRunInput() { _actions->Run().Enable(); }

void InputService::DisableRunInput() { _actions->Run().Disable(); }

}  // namespace _1CodeBase::Services::Input
