/*
 * Turns the music on or off by two routes: SetMusicOn changes only the flag and the mixer, while
 * SwitchMusic, which the buttons call, also updates the buttons and raises the change event.
 */
#include "1CodeBase/Settings/MusicSettings.h"

namespace _1CodeBase::Settings {

void MusicSettings::SetMusicOn(bool value) {
  _musicOn = value;
  if (_audioMixer) _audioMixer->SetFloat(MixerParameter, value ? 0.0f : engine::AudioMixer::kMinDecibels);
}

void MusicSettings::SwitchMusic(bool enable) {
  SetMusicOn(enable);
  ShowSwitch(_buttonOn, _buttonOff, enable);
  OnMusicSettingsChanged.Raise();
}

void MusicSettings::OnWake() {
  _bindings = BindSwitch(_buttonOn, _buttonOff, [this](bool enable) { SwitchMusic(enable); });
}

}  // namespace _1CodeBase::Settings
