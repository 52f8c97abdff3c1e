/*
 * Holds three independent switches, each off by default, and their file path.
 */
#pragma once

namespace _1CodeBase::Data {

struct SettingsData {
  static constexpr const char* FILE = "gameData/settingsData.es3";

  bool MusicEnabled = false;
  bool SoundEnabled = false;
  bool VibrationEnabled = false;
};

}  // namespace _1CodeBase::Data
