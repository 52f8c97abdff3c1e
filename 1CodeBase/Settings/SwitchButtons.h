#pragma once
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"

#include <functional>

namespace _1CodeBase::Settings {

// The two buttons of a switch: the "on" button shows while the setting is on and turns it off,
// the "off" button the other way round. A missing button is skipped.
void ShowSwitch(const engine::Ref<engine::ui::Button>& buttonOn, const engine::Ref<engine::ui::Button>& buttonOff,
                bool enabled);

// The two clicks bound to switchTo(false) and switchTo(true), for as long as this lives.
struct SwitchBindings {
  engine::Subscription onClicked;
  engine::Subscription offClicked;
};
SwitchBindings BindSwitch(const engine::Ref<engine::ui::Button>& buttonOn,
                          const engine::Ref<engine::ui::Button>& buttonOff, std::function<void(bool)> switchTo);

}  // namespace _1CodeBase::Settings
