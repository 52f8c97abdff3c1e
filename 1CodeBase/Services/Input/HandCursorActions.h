/*
 * A receiver implements the callback interface and is registered through a small view object,
 * which reaches back into the wrapper for the map, the actions and the receiver list.
 */
#pragma once
// The mouse-driven cursor's input map (Cursor: MousePosition, LeftClick, RightClick). Carried with
// the game; nothing creates it.
#include "1CodeBase/Services/Input/ActionCallbacks.h"
#include "1CodeBase/Services/Input/InputActionsWrapper.h"
#include "engine/input/InputActionAsset.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace _1CodeBase::Services::Input {

// Each handler is called for the started, performed and canceled phases of its action, so it has
// to tell them apart from the context.
class ICursorActions {
 public:
  virtual ~ICursorActions() = default;
  virtual void OnMousePosition(const engine::input::CallbackContext& context) = 0;
  virtual void OnLeftClick(const engine::input::CallbackContext& context) = 0;
  virtual void OnRightClick(const engine::input::CallbackContext& context) = 0;
};

class HandCursorActions : public InputActionsWrapper {
 public:
  static const std::string_view Description;

  HandCursorActions();
  ~HandCursorActions();

  void Dispose() override;

  // A view holding only a pointer to its wrapper: copies share the same state, and none may be
  // used after the wrapper is destroyed.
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
  // This and the action pointers below point into the asset and own nothing; they are null after
  // Dispose.
  engine::input::InputActionMap* m_Cursor = nullptr;
  // Holds receivers by raw pointer, so each must be removed before it is destroyed.
  ActionCallbacks<ICursorActions> m_CursorActionsCallbackInterfaces;
  engine::input::InputAction* m_Cursor_MousePosition = nullptr;
  engine::input::InputAction* m_Cursor_LeftClick = nullptr;
  engine::input::InputAction* m_Cursor_RightClick = nullptr;
};

}  // namespace _1CodeBase::Services::Input
