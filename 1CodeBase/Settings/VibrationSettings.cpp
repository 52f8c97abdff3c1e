/*
 * Stores the flag and swaps the buttons before raising the event, so a listener that asks
 * VibrationOn gets the new value.
 */
#include "1CodeBase/Settings/VibrationSettings.h"

namespace _1CodeBase::Settings {

void VibrationSettings::SwitchVibration(bool enable) {
  _vibrationOn = enable;
  ShowSwitch(_buttonOn, _buttonOff, enable);
  OnVibrationSettingsChanged.Raise();
}

void VibrationSettings::OnWake() {
  _bindings = BindSwitch(_buttonOn, _buttonOff, [this](bool enable) { SwitchVibration(enable); });
}

}  // namespace _1CodeBase::Settings
