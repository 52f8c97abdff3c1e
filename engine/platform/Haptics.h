#pragma once
// The device's haptics: four preset impact patterns and whether the device has haptics at all.
// The desktop build logs each pulse and calls a flash hook (the window flashes the screen).
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::platform {

enum class HapticPreset { RigidImpact, SoftImpact, MediumImpact, HeavyImpact };

const char* HapticPresetName(HapticPreset preset);

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual bool DeviceSupportsHaptics() const = 0;
  virtual void PlayPreset(HapticPreset preset) = 0;
};

class DesktopHaptics : public IHaptics {
 public:
  // Seconds a flash lasts per preset: heavier pulses flash longer.
  static float FlashSeconds(HapticPreset preset);

  bool DeviceSupportsHaptics() const override { return true; }
  void PlayPreset(HapticPreset preset) override;
  // Called with the preset and its flash length after the log line; empty means no flash.
  void SetFlashHook(std::function<void(HapticPreset, float)> hook);

 private:
  std::mutex _mutex;
  std::function<void(HapticPreset, float)> _flash;
};

// Records every pulse; a test sets whether the device supports haptics.
class RecordingHaptics : public IHaptics {
 public:
  bool DeviceSupportsHaptics() const override { return supported; }
  void PlayPreset(HapticPreset preset) override { played.push_back(preset); }
  bool supported = true;
  std::vector<HapticPreset> played;
};

IHaptics& Haptics();
// nullptr restores the desktop implementation.
void SetHaptics(std::shared_ptr<IHaptics> haptics);

}  // namespace engine::platform
