/*
 * Keeps the pressed state from left-button events and hands selection to the current event system,
 * if there is one.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Selectable::Select() {
  if (auto* es = EventSystem::Current()) es->SetSelectedGameObject(&Object());
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when the control is not interactable; only the selection above depends on that.
  _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  _pressed = false;
}

}  // namespace engine::ui
