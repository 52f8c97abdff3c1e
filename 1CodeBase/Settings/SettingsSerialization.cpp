/*
 * Carries the music, sound and vibration settings between the saved record and the three switches
 * on the same scene object. Waking finds the switches, and the first frame loads and applies the
 * record before listening for changes. From then on a change event from one of them saves all
 * three.
 */
#include "1CodeBase/Settings/SettingsSerialization.h"

#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::Settings {

void SettingsSerialization::OnWake() {
  _musicSettings = Object().GetComponent<MusicSettings>();
  _soundSettings = Object().GetComponent<SoundSettings>();
  _vibrationSettings = Object().GetComponent<VibrationSettings>();
}

void SettingsSerialization::OnFirstFrame() {
  if (!_saveLoadService || !_musicSettings || !_soundSettings || !_vibrationSettings) {
    Services::Log::Log::Error("SettingsSerialization: no save/load service or a switch is missing; settings are not applied");
    return;
  }
  // The result is not needed: after a failed load the held record still has values to apply, such
  // as its defaults when the file was damaged.
  _saveLoadService->LoadSettingsData();
  _settingsData = &_saveLoadService->SettingsData();
  _musicSettings->SwitchMusic(_settingsData->MusicEnabled);
  _soundSettings->SwitchSound(_settingsData->SoundEnabled);
  _vibrationSettings->SwitchVibration(_settingsData->VibrationEnabled);
  // Only now: applying the stored values writes nothing.
  _musicChanged = MusicSettings::OnMusicSettingsChanged.Subscribe([this] { SaveData(); });
  _soundChanged = SoundSettings::OnSoundSettingsChanged.Subscribe([this] { SaveData(); });
  _vibrationChanged = VibrationSettings::OnVibrationSettingsChanged.Subscribe([this] { SaveData(); });
}

// Reads every switch, whichever one changed, because a save writes the whole record.
void SettingsSerialization::SaveData() {
  if (!_settingsData || !_musicSettings || !_soundSettings || !_vibrationSettings) return;
  _settingsData->MusicEnabled = _musicSettings->MusicOn();
  _settingsData->SoundEnabled = _soundSettings->SoundOn();
  _settingsData->VibrationEnabled = _vibrationSettings->VibrationOn();
  _saveLoadService->SaveSettingsData(*_settingsData);
}

}  // namespace _1CodeBase::Settings
