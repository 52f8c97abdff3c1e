#pragma once
// Plays every tween of one engine: stepped once a frame in the engine's tween phase (after the
// frame phase, timed routines and task continuations), in scaled time unless a tween asks for
// unscaled time. Lives exactly as long as its engine.
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;
namespace tween_detail {
class Core;
}

class TweenRunner {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The current engine's runner, made (and hooked into the frame loop) on first use.
  static TweenRunner& Current();
  // Without making one: null when no engine runs or no tween was ever made on it.
  static TweenRunner* CurrentOrNull();

  // One frame: steps every tween made before this call, in the order they were made. Tweens
  // made by callbacks during it take their first step in the next frame.
  void Update();
  // Kills the tweens and sequences with this target or id (or nesting one that has), without
  // completing them; their kill callbacks run. A scene object stands for its transform and
  // components as well. Returns how many were killed.
  int Kill(const EngineObject& target);
  // Tweens and sequences still playing or waiting for their delay.
  std::size_t ActiveCount() const;

  void Add(std::shared_ptr<tween_detail::Core> core);

 private:
  void Compact();

  Engine& _engine;
  std::vector<std::shared_ptr<tween_detail::Core>> _roots;
};

}  // namespace engine
