#pragma once
// Application-wide settings the game fixes at start: its version text, the frame rate it aims at
// and the vertical-sync count (0: do not wait for the display). Each engine has its own; they need
// a running engine.
#include <string>

namespace engine::platform {

class Application {
 public:
  Application() = delete;

  static const std::string& Version();
  static void SetVersion(std::string version);

  // -1: the platform's default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static int VSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace engine::platform
