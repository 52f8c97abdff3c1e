#pragma once
// The platform the game believes it runs on: the desktop, or a simulated Android of a given API
// level, or iOS. A setting, so tests and the desktop build can pretend.
namespace engine::platform {

enum class PlatformKind { Desktop, Android, IOS };

struct DevicePlatform {
  PlatformKind kind = PlatformKind::Desktop;
  // Meaningful on Android only.
  int androidApiLevel = 0;
};

inline DevicePlatform& CurrentPlatformStorage() {
  static DevicePlatform platform;
  return platform;
}
inline const DevicePlatform& CurrentPlatform() { return CurrentPlatformStorage(); }
inline void SetCurrentPlatform(DevicePlatform platform) { CurrentPlatformStorage() = platform; }

}  // namespace engine::platform
