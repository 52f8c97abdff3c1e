/*
 * Applies asset-wide operations to a set of action maps: lookup, enabling, and filtering by
 * binding mask and device. The asset is registered with the input system from construction to
 * destruction. For an event, Latch has to run over the maps before DispatchChanges, which raises
 * the callbacks for what was latched; TickHolds completes timed presses. A shared flag records
 * whether a callback has destroyed the asset.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SameText.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::input {

InputActionAsset::InputActionAsset() { InputSystem::Instance().Register(*this, _alive); }

// Clearing the flag is what makes a map's DispatchChanges or TickHolds return false after one of
// its callbacks destroys the asset.
InputActionAsset::~InputActionAsset() {
  *_alive = false;
  InputSystem::Instance().Unregister(*this);
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& m : _maps) {
    // An id is compared only when the map has one, so empty text does not match a map merely for
    // lacking an id.
    if (detail::SameText(m->Name(), nameOrId) || (!m->Id().empty() && detail::SameText(m->Id(), nameOrId)))
      return m.get();
  }
  if (throwIfNotFound) throw std::out_of_range(fmt::format("input asset '{}' has no action map '{}'", _name, nameOrId));
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  InputAction* found = nullptr;
  // "Player/Jump" looks for "Jump" in the map "Player" alone; text without a slash takes the first
  // match in map order.
  if (auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
    if (auto* map = FindActionMap(nameOrId.substr(0, slash))) found = map->FindAction(nameOrId.substr(slash + 1));
  } else {
    for (const auto& m : _maps)
      if ((found = m->FindAction(nameOrId))) break;
  }
  if (!found && throwIfNotFound)
    throw std::out_of_range(fmt::format("input asset '{}' has no action '{}'", _name, nameOrId));
  return found;
}

bool InputActionAsset::Contains(const InputAction& action) const {
  return std::find(_actions.begin(), _actions.end(), &action) != _actions.end();
}

void InputActionAsset::Enable() {
  auto alive = _alive;
  for (std::size_t i = 0; i < _maps.size() && *alive; ++i) _maps[i]->Enable();
}

void InputActionAsset::Disable() {
  auto alive = _alive;
  for (std::size_t i = 0; i < _maps.size() && *alive; ++i) _maps[i]->Disable();
}

bool InputActionAsset::Enabled() const {
  return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

// Scheme names must match exactly, case included, unlike map and action names.
int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _schemes.size(); ++i)
    if (_schemes[i].name == name) return static_cast<int>(i);
  return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
  _bindingMask = std::move(mask);
  RefreshActive();
}

void InputActionAsset::SetUsableDevices(std::optional<std::vector<DeviceKind>> devices) {
  _devices = std::move(devices);
  RefreshActive();
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
  // The index runs on across maps: after a map of 3 bindings, the second binding of the next map
  // is 4.
  int index = 0;
  for (const auto& m : _maps)
    for (std::size_t i = 0; i < m->_bindings.size(); ++i, ++index)
      if (m->_bindings[i].Matches(mask)) {
        // A map's _state runs parallel to its _bindings, so the same i leads to the action.
        action = m->_actions[m->_state[i].action].get();
        return index;
      }
  action = nullptr;
  return -1;
}

bool InputActionAsset::Admits(const InputBinding& binding, const std::optional<ControlRef>& control) const {
  if (_bindingMask && !binding.Matches(*_bindingMask)) return false;
  // A binding without a control is not subject to the device filter.
  if (!_devices || !control) return true;
  auto has = [&](DeviceKind k) { return std::find(_devices->begin(), _devices->end(), k) != _devices->end(); };
  // With only Mouse usable, a <Pointer> control is admitted; with only Pointer listed, a <Mouse>
  // control is not.
  if (control->device == DeviceKind::Pointer)
    return has(DeviceKind::Pointer) || has(DeviceKind::Mouse) || has(DeviceKind::Touchscreen);
  return has(control->device);
}

void InputActionAsset::RefreshActive() {
  for (auto& m : _maps) m->RefreshActive();
}

void InputActionAsset::Latch() {
  for (auto& m : _maps) m->Latch();
}

void InputActionAsset::DispatchChanges(const std::shared_ptr<bool>& alive) {
  // A false return means the asset is gone, and _maps with it, so the loop must leave at once.
  for (std::size_t i = 0; i < _maps.size(); ++i)
    if (!_maps[i]->DispatchChanges(alive)) return;
}

void InputActionAsset::TickHolds(const std::shared_ptr<bool>& alive) {
  for (std::size_t i = 0; i < _maps.size(); ++i)
    if (!_maps[i]->TickHolds(alive)) return;
}

}  // namespace engine::input
