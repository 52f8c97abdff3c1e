#pragma once
// What every input-actions wrapper offers over its asset; each wrapper adds its own maps.
#include "engine/input/InputActionAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace _1CodeBase::Services::Input {

class InputActionsWrapper {
 public:
  virtual ~InputActionsWrapper() = default;
  InputActionsWrapper(const InputActionsWrapper&) = delete;
  InputActionsWrapper& operator=(const InputActionsWrapper&) = delete;

  const std::optional<engine::input::InputBinding>& bindingMask() const;
  void SetBindingMask(std::optional<engine::input::InputBinding> mask);
  const std::optional<std::vector<engine::input::DeviceKind>>& devices() const;
  void SetDevices(std::optional<std::vector<engine::input::DeviceKind>> devices);
  const std::vector<engine::input::InputControlScheme>& controlSchemes() const;
  bool Contains(const engine::input::InputAction& action) const;
  std::vector<engine::input::InputAction*>::const_iterator begin() const;
  std::vector<engine::input::InputAction*>::const_iterator end() const;
  void Enable();
  void Disable();
  const std::vector<engine::input::InputBinding>& bindings() const;
  engine::input::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
  int FindBinding(const engine::input::InputBinding& bindingMask, engine::input::InputAction*& action) const;
  // Destroys the asset; the wrapper is unusable afterwards.
  virtual void Dispose() { asset.reset(); }

 protected:
  InputActionsWrapper(std::string name, std::string_view description);
  engine::input::InputActionAsset& Asset() const;
  // A looked-up map or action, or a clear error once the wrapper is disposed.
  template <class T>
  T& Live(T* p) const {
    if (!p) ThrowDisposed();
    return *p;
  }

  std::unique_ptr<engine::input::InputActionAsset> asset;

 private:
  [[noreturn]] void ThrowDisposed() const;
  std::string _name;
};

}  // namespace _1CodeBase::Services::Input
