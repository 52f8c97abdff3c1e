/*
 * Keeps the sound flag, the mixer volume and the two buttons in step. A switch raises its event
 * last, so listeners already read the new state.
 */
#include "1CodeBase/Settings/SoundSettings.h"

namespace _1CodeBase::Settings {

void SoundSettings::SetSoundOn(bool value) {
  _soundOn = value;
  // Without a mixer the flag is still stored, so the switch keeps working.
  if (_audioMixer) _audioMixer->SetFloat(MixerParameter, value ? 0.0f : engine::AudioMixer::kMinDecibels);
}

void SoundSettings::SwitchSound(bool enable) {
  SetSoundOn(enable);
  ShowSwitch(_buttonOn, _buttonOff, enable);
  OnSoundSettingsChanged.Raise();
}

void SoundSettings::OnWake() {
  _bindings = BindSwitch(_buttonOn, _buttonOff, [this](bool enable) { SwitchSound(enable); });
}

}  // namespace _1CodeBase::Settings
