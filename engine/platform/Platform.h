#pragma once
// Which platform the game believes it runs on: the desktop, a simulated Android of some API
// level, or iOS. The platform branches of the game read it; the command line or a test sets it.
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

struct PlatformSetting {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  // Only on Android: the operating system's API level (33 is Android 13).
  int androidApiLevel = 0;

  bool operator==(const PlatformSetting&) const = default;
};

// "desktop", "ios", "android:N" (N from 1 to 1000); nullopt for anything else.
std::optional<PlatformSetting> ParsePlatform(std::string_view text);
std::string PlatformText(const PlatformSetting& setting);

const PlatformSetting& CurrentPlatform();
void SetPlatform(const PlatformSetting& setting);

// The Android build version's SDK_INT, as the bridge to the Android runtime reads it; off Android
// the class does not exist and the read fails (nullopt).
std::optional<int> ReadAndroidSdkInt();

}  // namespace engine::platform
