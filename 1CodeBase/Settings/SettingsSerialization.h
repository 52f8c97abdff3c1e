#pragma once
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/Settings/MusicSettings.h"
#include "1CodeBase/Settings/SoundSettings.h"
#include "1CodeBase/Settings/VibrationSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Settings {

// Applies the stored switches on the screen's first frame, without writing them back, and
// saves all three on every later switch.
class SettingsSerialization : public engine::Component {
 public:
  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService) { _saveLoadService = &saveLoadService; }
  void SaveData();

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  Data::SettingsData* _settingsData = nullptr;
  engine::Ref<MusicSettings> _musicSettings;
  engine::Ref<SoundSettings> _soundSettings;
  engine::Ref<VibrationSettings> _vibrationSettings;
  engine::Subscription _musicChanged, _soundChanged, _vibrationChanged;
};

}  // namespace _1CodeBase::Settings
