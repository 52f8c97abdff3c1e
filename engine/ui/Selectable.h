#pragma once
// A control the pointer can press: interactable unless switched off or inside a canvas group
// that is not interactable. A press on an interactable control selects it.
#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler, public IDeselectHandler {
 public:
  Selectable() = default;
  // A copy starts neither pressed nor selected.
  Selectable(const Selectable& other) : UiBehaviour(other), _interactable(other._interactable) {}

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  // The own flag, the canvas groups above, and the component being active and enabled.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }
  bool IsSelected() const { return _selected; }
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect() override { _selected = true; }
  void OnDeselect() override { _selected = false; }

 protected:
  void OnDisabled() override { _pressed = false; }

 private:
  bool _interactable = true;
  bool _pressed = false;
  bool _selected = false;
};

}  // namespace engine::ui
