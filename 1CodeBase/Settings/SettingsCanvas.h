#pragma once
// The settings screen; only its open/close event so far.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Settings {

class SettingsCanvas : public engine::Component {
 public:
  inline static engine::StaticEvent<bool> OnSettingsToggled;
};

}  // namespace _1CodeBase::Settings
