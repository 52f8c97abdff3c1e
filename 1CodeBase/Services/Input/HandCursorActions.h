#pragma once
// The mouse-driven cursor's input map (Cursor: MousePosition, LeftClick, RightClick). Carried with
// the game; nothing creates it.
#include "1CodeBase/Services/Input/ActionCallbacks.h"
#include "engine/input/InputActionAsset.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace _1CodeBase::Services::Input {

class ICursorActions {
 public:
  virtual ~ICursorActions() = default;
  virtual void OnMousePosition(const engine::input::CallbackContext& context) = 0;
  virtual void OnLeftClick(const engine::input::CallbackContext& context) = 0;
  virtual void OnRightClick(const engine::input::CallbackContext& context) = 0;
};

class HandCursorActions {
 public:
  static const std::string_view Description;

  HandCursorActions();
  ~HandCursorActions();
  HandCursorActions(const HandCursorActions&) = delete;
  HandCursorActions& operator=(const HandCursorActions&) = delete;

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
  void Dispose();

  class CursorActions {
   public:
    explicit CursorActions(HandCursorActions& wrapper) : m_Wrapper(&wrapper) {}
    engine::input::InputAction& MousePosition() const;
    engine::input::InputAction& LeftClick() const;
    engine::input::InputAction& RightClick() const;
    engine::input::InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }
    operator engine::input::InputActionMap&() const { return Get(); }
    void AddCallbacks(ICursorActions* instance) const;
    void RemoveCallbacks(ICursorActions* instance) const;
    void SetCallbacks(ICursorActions* instance) const;

   private:
    HandCursorActions* m_Wrapper;
  };

  CursorActions Cursor() { return CursorActions(*this); }

 private:
  engine::input::InputActionAsset& Asset() const;

  std::unique_ptr<engine::input::InputActionAsset> asset;
  engine::input::InputActionMap* m_Cursor = nullptr;
  ActionCallbacks<ICursorActions> m_CursorActionsCallbackInterfaces;
  engine::input::InputAction* m_Cursor_MousePosition = nullptr;
  engine::input::InputAction* m_Cursor_LeftClick = nullptr;
  engine::input::InputAction* m_Cursor_RightClick = nullptr;
};

}  // namespace _1CodeBase::Services::Input
