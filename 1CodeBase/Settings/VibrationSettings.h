#pragma once
#include "1CodeBase/Settings/SwitchButtons.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Settings {

// The vibration switch; the haptic feedback reads it before every pulse.
class VibrationSettings : public engine::Component {
 public:
  static inline engine::StaticEvent<VibrationSettings> OnVibrationSettingsChanged;

  bool VibrationOn() const { return _vibrationOn; }
  void SwitchVibration(bool enable);

  engine::Ref<engine::ui::Button> _buttonOn;
  engine::Ref<engine::ui::Button> _buttonOff;

 protected:
  void OnWake() override;

 private:
  SwitchBindings _bindings;
  bool _vibrationOn = true;
};

}  // namespace _1CodeBase::Settings
