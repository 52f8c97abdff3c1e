#pragma once
// Steps an engine with a fixed frame delta: every headless run is deterministic.
#include "engine/core/Engine.h"

#include <functional>

namespace engine {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine, float frameDelta = 1.0f / 60.0f) : _engine(engine), _delta(frameDelta) {}
  void SetFrameDelta(float delta) { _delta = delta; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine.Step(_delta);
  }
  // Steps until the condition holds (checked before each frame) or the bound is reached; true if it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      _engine.Step(_delta);
    }
    return condition();
  }
  // Steps for a span of the driver's frame time.
  void StepSeconds(double seconds) {
    int frames = static_cast<int>(seconds / _delta + 0.5);
    Step(frames);
  }

 private:
  Engine& _engine;
  float _delta;
};

}  // namespace engine
