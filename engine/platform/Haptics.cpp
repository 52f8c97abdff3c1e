/*
 * Keeps one process-wide haptics implementation, a DesktopHaptics until SetHaptics replaces it,
 * and implements the desktop version. A desktop pulse goes to the log, then to the flash hook with
 * a length from FlashSeconds.
 */
#include "engine/platform/Haptics.h"

#include "engine/log/Log.h"

namespace engine::platform {
namespace {
std::shared_ptr<IHaptics>& Current() {
  static std::shared_ptr<IHaptics> haptics = std::make_shared<DesktopHaptics>();
  return haptics;
}
}  // namespace

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
  }
  return "?";
}

float DesktopHaptics::FlashSeconds(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::SoftImpact: return 0.04f;
    case HapticPreset::RigidImpact: return 0.05f;
    case HapticPreset::MediumImpact: return 0.07f;
    case HapticPreset::HeavyImpact: return 0.12f;
  }
  return 0.05f;
}

void DesktopHaptics::PlayPreset(HapticPreset preset) {
  Log::Info("Haptics: {}", HapticPresetName(preset));
  std::function<void(HapticPreset, float)> flash;
  {
    std::lock_guard lock(_mutex);
    // Copied under the lock but called after its release, so a hook can call SetFlashHook without
    // deadlocking, and the copy stays valid if another thread replaces the original.
    flash = _flash;
  }
  if (flash) flash(preset, FlashSeconds(preset));
}

void DesktopHaptics::SetFlashHook(std::function<void(HapticPreset, float)> hook) {
  std::lock_guard lock(_mutex);
  _flash = std::move(hook);
}

IHaptics& Haptics() { return *Current(); }

void SetHaptics(std::shared_ptr<IHaptics> haptics) {
  Current() = haptics ? std::move(haptics) : std::make_shared<DesktopHaptics>();
}

}  // namespace engine::platform
