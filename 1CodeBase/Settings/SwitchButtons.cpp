/*
 * Turns a pair of buttons into one switch: the state decides which button is active, and a click
 * asks for the opposite state.
 */
#include "1CodeBase/Settings/SwitchButtons.h"

#include "engine/core/SceneObject.h"

namespace _1CodeBase::Settings {

void ShowSwitch(const engine::Ref<engine::ui::Button>& buttonOn, const engine::Ref<engine::ui::Button>& buttonOff,
                bool enabled) {
  if (auto* b = buttonOn.Get()) b->Object().SetActive(enabled);
  if (auto* b = buttonOff.Get()) b->Object().SetActive(!enabled);
}

SwitchBindings BindSwitch(const engine::Ref<engine::ui::Button>& buttonOn,
                          const engine::Ref<engine::ui::Button>& buttonOff, std::function<void(bool)> switchTo) {
  SwitchBindings bindings;
  // Each listener holds its own copy of switchTo, so the caller's function object may go away. A
  // missing button leaves its subscription empty.
  if (auto* b = buttonOn.Get()) bindings.onClicked = b->OnClick().AddListener([switchTo] { switchTo(false); });
  if (auto* b = buttonOff.Get()) bindings.offClicked = b->OnClick().AddListener([switchTo] { switchTo(true); });
  return bindings;
}

}  // namespace _1CodeBase::Settings
