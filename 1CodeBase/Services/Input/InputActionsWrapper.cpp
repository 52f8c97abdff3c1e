/*
 * Forwards each query and setting to the asset parsed in the constructor. Every call goes through
 * Asset(), so once Dispose has released the asset they all throw an error naming the wrapper
 * instead of following a null pointer.
 */
#include "1CodeBase/Services/Input/InputActionsWrapper.h"

#include <stdexcept>

namespace _1CodeBase::Services::Input {

using engine::input::InputAction;

InputActionsWrapper::InputActionsWrapper(std::string name, std::string_view description)
    : asset(engine::input::InputActionAsset::FromJson(description)), _name(std::move(name)) {}

// The name is kept apart from the asset, so it is still there for the message after disposal.
void InputActionsWrapper::ThrowDisposed() const { throw std::logic_error(_name + " is disposed"); }

engine::input::InputActionAsset& InputActionsWrapper::Asset() const { return Live(asset.get()); }

// The reference leads into the asset and must not be kept past Dispose.
const std::optional<engine::input::InputBinding>& InputActionsWrapper::bindingMask() const {
  return Asset().BindingMask();
}
void InputActionsWrapper::SetBindingMask(std::optional<engine::input::InputBinding> mask) {
  Asset().SetBindingMask(std::move(mask));
}
const std::optional<std::vector<engine::input::DeviceKind>>& InputActionsWrapper::devices() const {
  return Asset().UsableDevices();
}
void InputActionsWrapper::SetDevices(std::optional<std::vector<engine::input::DeviceKind>> devices) {
  Asset().SetUsableDevices(std::move(devices));
}
const std::vector<engine::input::InputControlScheme>& InputActionsWrapper::controlSchemes() const {
  return Asset().ControlSchemes();
}
bool InputActionsWrapper::Contains(const InputAction& action) const { return Asset().Contains(action); }
// Lets a range-for walk the asset's own action list, across all maps; disposing inside such a loop
// would leave its iterators dangling.
std::vector<InputAction*>::const_iterator InputActionsWrapper::begin() const { return Asset().Actions().begin(); }
std::vector<InputAction*>::const_iterator InputActionsWrapper::end() const { return Asset().Actions().end(); }
// Addresses the whole asset; to switch a single map, use the Enable of that map's view.
void InputActionsWrapper::Enable() { Asset().Enable(); }
void InputActionsWrapper::Disable() { Asset().Disable(); }
const std::vector<engine::input::InputBinding>& InputActionsWrapper::bindings() const { return Asset().Bindings(); }
// On a disposed wrapper this throws even when throwIfNotFound is false.
InputAction* InputActionsWrapper::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
  return Asset().FindAction(actionNameOrId, throwIfNotFound);
}
int InputActionsWrapper::FindBinding(const engine::input::InputBinding& bindingMask, InputAction*& action) const {
  return Asset().FindBinding(bindingMask, action);
}

}  // namespace _1CodeBase::Services::Input
