/*
 * Forwards each call to the clock state of the current engine, so results follow whichever engine
 * is current at that moment.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

float Time::DeltaTime() {
  const auto& t = Engine::Current().Time();
  // Only this delta switches inside a fixed step; UnscaledDeltaTime returns the frame's value
  // there too.
  return t.inFixedStep ? TimeState::kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return TimeState::kFixedDeltaTime; }
double Time::TimeSinceStart() { return Engine::Current().Time().time; }
double Time::UnscaledTime() { return Engine::Current().Time().unscaledTime; }
float Time::TimeScale() { return Engine::Current().Time().timeScale; }
// Negative scales become 0, so -2 is stored as 0.
void Time::SetTimeScale(float scale) { Engine::Current().Time().timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return Engine::Current().Time().frameCount; }

}  // namespace engine
