/*
 * Invokes the click event for left clicks while interactable, ignoring others.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  _onClick.Invoke();
}

}  // namespace engine::ui
