#pragma once
// An action asset built from the JSON action-asset description: maps of actions and bindings,
// and control schemes. Every asset takes its controls from the same devices and keeps its own
// enable state. A malformed description throws InputDescriptionError naming the map, action,
// binding or scheme at fault. Processors are parsed and kept, not applied; of the interactions,
// Hold (duration, pressPoint) is applied to Button actions.
#include "engine/input/Controls.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class InputDescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InputControlScheme {
  struct DeviceRequirement {
    std::string devicePath;
    bool isOptional = false;
    bool isOR = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<DeviceRequirement> deviceRequirements;
};

class InputActionAsset {
 public:
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  const std::string& Name() const { return _name; }
  const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
  // By name (any case) or id; throws std::out_of_range naming the asset when asked to.
  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // "Map/Action", or an action's name or id in any map.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // Every action, map by map.
  const std::vector<InputAction*>& Actions() const { return _actions; }
  bool Contains(const InputAction& action) const;

  // Every map.
  void Enable();
  void Disable();
  bool Enabled() const;

  const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
  int FindControlSchemeIndex(std::string_view name) const;

  // Only bindings that match the mask take part (none set: all).
  const std::optional<InputBinding>& BindingMask() const { return _bindingMask; }
  void SetBindingMask(std::optional<InputBinding> mask);
  // Only these devices feed the asset (none set: all). <Pointer> counts as any pointing device.
  const std::optional<std::vector<DeviceKind>>& UsableDevices() const { return _devices; }
  void SetUsableDevices(std::optional<std::vector<DeviceKind>> devices);

  // Every binding, map by map.
  const std::vector<InputBinding>& Bindings() const { return _bindings; }
  // Index into Bindings() of the first binding matching the mask, and its action; -1 and null if none.
  int FindBinding(const InputBinding& mask, InputAction*& action) const;

 private:
  friend class InputActionMap;
  friend class InputSystem;
  class Reader;

  InputActionAsset();
  bool Admits(const InputBinding& binding, const std::optional<ControlRef>& control) const;
  void RefreshActive();
  void Latch();
  void DispatchChanges(const std::shared_ptr<bool>& alive);
  void TickHolds(const std::shared_ptr<bool>& alive);

  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  std::vector<InputAction*> _actions;
  std::vector<InputBinding> _bindings;
  std::vector<InputControlScheme> _schemes;
  std::optional<InputBinding> _bindingMask;
  std::optional<std::vector<DeviceKind>> _devices;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::input
