#pragma once
// A push button: a click (a left press released over the same button) runs its click event,
// when the button is interactable. Bindings made in the template run first, then the listeners
// added at run time, in order.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<Button>& OnClick() { return _onClick; }
  const UiEvent<Button>& OnClick() const { return _onClick; }

  void OnPointerClick(PointerEventData& data) override;

 private:
  UiEvent<Button> _onClick;
};

}  // namespace engine::ui
