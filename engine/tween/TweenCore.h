#pragma once
// Internals of the tween module: one state machine for tweens and sequences. A root core is
// stepped by the runner; a nested one is driven by its sequence.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class TweenRunner;
}

namespace engine::tween_detail {

// Time comparisons forgive float frame deltas that sum to just under a boundary.
constexpr double kTimeEpsilon = 1e-6;

class Core {
 public:
  Core(TweenRunner* runner, bool sequence);
  virtual ~Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // ---- settings, made before the first update
  Ease ease = Ease::OutQuad;
  float delay = 0.0f;
  float duration = 0.0f;  // one loop; for a sequence its timeline
  int loops = 1;          // including the first play; -1 endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  std::shared_ptr<LifeToken> target;  // the tween dies silently with it
  std::shared_ptr<LifeToken> id;      // a further key for Kill(target)
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // ---- state
  TweenRunner* runner;
  Core* parent = nullptr;  // the sequence that owns this one
  const bool isSequence;
  bool alive = true;
  bool paused = false;
  bool started = false;
  bool complete = false;
  double delayElapsed = 0.0;
  double elapsed = 0.0;  // played after the delay, over all loops
  int64_t completedLoops = 0;

  Core& Root();
  const Core& Root() const;
  double LoopsDuration() const;  // infinite when endless
  double FullDuration() const { return delay + LoopsDuration(); }
  int64_t IncrementFor(int64_t loop) const { return loopType == LoopType::Incremental ? loop : 0; }
  // Its own target, and for a sequence every nested one.
  virtual bool TargetsAlive() const;
  // Whether its target or id, or for a sequence a nested one, is one of these.
  virtual bool Matches(const std::vector<const LifeToken*>& keys) const;

  // Root only: one frame of dt seconds; kill (optionally jumping to the end first).
  void Step(double dt);
  void Kill(bool completeFirst);
  // Plays to `inner` seconds after the delay; false once the root died meanwhile.
  bool PlayTo(double inner, int64_t extraIncrement);
  // Back to the start values, as if not yet played (its start callback stays spent).
  void Rewind(int64_t extraIncrement);
  // Drops every closure: a dead tween keeps nothing of its owner alive.
  virtual void Release();

 protected:
  // Calls the callback in this slot if set (a failure is logged); false once the root died
  // meanwhile. The slot may be set anew from inside its own call.
  bool Fire(std::function<void()>& slot);
  bool RootAlive() const { return Root().alive; }
  virtual void Startup() = 0;
  // Shows the state at eased fraction `eased` of loop `loop`.
  virtual bool Apply(int64_t loop, double eased, int64_t extraIncrement) = 0;
  virtual void RewindValues(int64_t extraIncrement) = 0;
};

// A value read by a getter at the start and written by a setter at every step. S is the type
// the interpolation runs in (double for integers).
template <class T, class S>
class ValueCore final : public Core {
 public:
  ValueCore(TweenRunner* runner, std::function<T()> get, std::function<void(T)> set, T end)
      : Core(runner, false), getter(std::move(get)), setter(std::move(set)), endValue(end) {}

  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue;
  S start{};
  S change{};

  void Release() override {
    Core::Release();
    getter = nullptr;
    setter = nullptr;
  }

 protected:
  void Startup() override;
  bool Apply(int64_t loop, double eased, int64_t extraIncrement) override;
  void RewindValues(int64_t extraIncrement) override { Apply(0, 0.0, extraIncrement); }
};

// Rotations by Euler angles (degrees), written as quaternions.
class RotationCore final : public Core {
 public:
  RotationCore(TweenRunner* runner, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
               glm::vec3 endDegrees, RotateMode mode);

  std::function<glm::quat()> getter;
  std::function<void(glm::quat)> setter;
  glm::vec3 endValue;
  RotateMode mode;
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 start{0.0f};
  glm::vec3 change{0.0f};

  void Release() override;

 protected:
  void Startup() override;
  bool Apply(int64_t loop, double eased, int64_t extraIncrement) override;
  void RewindValues(int64_t extraIncrement) override { Apply(0, 0.0, extraIncrement); }
};

}  // namespace engine::tween_detail
