#pragma once
// Read-only view of the current engine's clock, plus the time scale.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Inside a fixed step these give the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double TimeSinceStart();  // scaled
  static double UnscaledTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace engine
