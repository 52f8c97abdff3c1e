/*
 * Switches whole action maps of the shared set on or off, keeping no count of callers.
 */
#include "1CodeBase/Services/Input/InputService.h"

namespace _1CodeBase::Services::Input {

InputService::InputService() { _actions.Gameplay().Enable(); }

void InputService::EnableRunInput() { _actions.Run().Enable(); }

void InputService::DisableRunInput() { _actions.Run().Disable(); }

}  // namespace _1CodeBase::Services::Input
