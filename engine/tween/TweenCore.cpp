/*
 * Turns passing time into values and callbacks. Step adds frame time, waits out the delay and
 * gives the time after it to PlayTo, which finds the loop and eased fraction, calls the derived
 * class's Apply and then fires the callbacks that are due. A sequence skips Step and calls PlayTo
 * on its nested cores directly. Life is judged at the root of the parent chain: a dead target
 * found in Apply clears the root's alive flag, and the false result makes callers stop without
 * touching the tween further.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::tween_detail {
namespace {

template <class S>
S Scaled(const S& v, double f) {
  return v * static_cast<float>(f);
}
double Scaled(double v, double f) { return v * f; }

template <class T, class S>
T ToValue(const S& s) {
  return T(s);
}
template <>
int ToValue<int, double>(const double& s) {
  // Halves to even, as the game's original platform rounds; saturated to the int range.
  double r = std::nearbyint(s);
  // The negated test also catches NaN, which like an out-of-range double must not be cast to int.
  if (!(r > static_cast<double>(INT_MIN))) return INT_MIN;
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

}  // namespace

// ---------------------------------------------------------------- Core

Core::Core(TweenRunner* r, bool sequence) : runner(r), isSequence(sequence) {}

Core& Core::Root() {
  Core* c = this;
  while (c->parent) c = c->parent;
  return *c;
}

const Core& Core::Root() const {
  const Core* c = this;
  while (c->parent) c = c->parent;
  return *c;
}

double Core::LoopsDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(0.0f, duration)) * loops;
}

bool Core::TargetsAlive() const { return !target || target->alive; }

bool Core::Matches(const std::vector<const LifeToken*>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](const LifeToken* k) { return target.get() == k || id.get() == k; });
}

bool Core::Fire(std::function<void()>& slot) {
  if (slot) {
    // The closure is moved out for the call, because a callback may assign its own slot and would
    // otherwise destroy itself while running. It goes back only if the slot is still empty, so a
    // replacement set during the call stays.
    std::function<void()> fn = std::move(slot);
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("A tween callback failed: {}", e.what());
    }
    if (!slot) slot = std::move(fn);
  }
  return RootAlive();
}

void Core::Release() {
  onStart = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

void Core::Step(double dt) {
  if (!alive) return;
  // Checked before the pause, so a paused tween also ends with its target; no kill callback runs.
  if (!TargetsAlive()) {
    alive = false;
    return;
  }
  if (paused || dt <= 0.0) return;
  double inner;
  if (!started) {
    delayElapsed += dt;
    if (delayElapsed + kTimeEpsilon < delay) return;
    // Time beyond the delay is not lost: with delay 1, 0.9 already waited and dt 0.25, the tween
    // starts 0.15 seconds in.
    inner = std::max(0.0, delayElapsed - delay);
    delayElapsed = delay;
  } else {
    inner = elapsed + dt;
  }
  if (!PlayTo(inner, 0)) return;
  if (complete) {
    // Cleared before the callback, so a Kill made from inside onKill returns at once.
    alive = false;
    Fire(onKill);
  }
}

void Core::Kill(bool completeFirst) {
  if (!alive) return;
  if (!TargetsAlive()) {
    alive = false;
    return;
  }
  // An endless tween has no end to jump to.
  if (completeFirst && loops >= 0 && !complete) {
    delayElapsed = delay;
    // False means the tween was already ended on the way, by a callback or a dead target, so
    // onKill is not fired from here.
    if (!PlayTo(LoopsDuration(), 0)) return;
  }
  alive = false;
  Fire(onKill);
}

bool Core::PlayTo(double inner, int64_t extraIncrement) {
  if (!started) {
    started = true;
    // Start values are read before onStart runs, so changes made by that callback do not move the
    // start.
    Startup();
    if (!Fire(onStart)) return false;
  }
  int64_t loop;
  int64_t nowCompleted;
  bool done = false;
  double fraction;
  if (duration <= 0.0f) {
    // No time to play: one loop per update when endless, all of them at once otherwise.
    if (loops < 0) {
      loop = completedLoops;
      nowCompleted = completedLoops + 1;
    } else {
      loop = std::max(0, loops - 1);
      nowCompleted = loops;
      done = true;
    }
    // An even number of yoyo loops ends back at the start value: with loops 2, the last loop is 1
    // and the fraction 0.
    fraction = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0 : 1.0;
    elapsed = 0.0;
  } else {
    double d = duration;
    double pos;
    // The exact end belongs to the last loop, not to a new one: duration 2 with 3 loops at time 6
    // gives loop 2 at position 2, so the end value is reached.
    if (loops >= 0 && inner + kTimeEpsilon >= LoopsDuration()) {
      loop = std::max(0, loops - 1);
      pos = d;
      nowCompleted = loops;
      done = true;
      inner = LoopsDuration();
    } else {
      // At time 5 with duration 2 this gives loop 2, position 1 and fraction 0.5. The epsilon
      // counts a time just short of a boundary as the next loop, and the clamp below removes the
      // tiny negative position that results.
      double whole = std::floor((inner + kTimeEpsilon) / d);
      loop = whole >= 9.0e18 ? INT64_MAX / 2 : static_cast<int64_t>(whole);
      pos = std::clamp(inner - static_cast<double>(loop) * d, 0.0, d);
      nowCompleted = loop;
    }
    elapsed = inner;
    double f = pos / d;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0 - f;
    fraction = f;
  }
  // Linear keeps double precision: a sequence's timeline position comes from it.
  double eased = ease == Ease::Linear ? fraction : EaseValue(ease, static_cast<float>(fraction));
  if (!Apply(loop, eased, extraIncrement)) return false;
  if (!Fire(onUpdate)) return false;
  // Fires once per update even if several loops ended in it; going from 1 to 4 completed loops is
  // one call.
  if (nowCompleted > completedLoops) {
    completedLoops = nowCompleted;
    if (!Fire(onStepComplete)) return false;
  }
  if (done && !complete) {
    complete = true;
    if (!Fire(onComplete)) return false;
  }
  return true;
}

void Core::Rewind(int64_t extraIncrement) {
  // A tween that has not started has no start value to return to. For others started stays set
  // here, so the next PlayTo does not fire onStart again.
  if (!started) return;
  RewindValues(extraIncrement);
  completedLoops = 0;
  complete = false;
  elapsed = 0.0;
}

// ---------------------------------------------------------------- values

template <class T, class S>
void ValueCore<T, S>::Startup() {
  start = static_cast<S>(getter());
  // From a start of 10, an end value of 5 gives a change of 5 when relative and -5 otherwise.
  S end = relative ? start + static_cast<S>(endValue) : static_cast<S>(endValue);
  change = end - start;
}

template <class T, class S>
bool ValueCore<T, S>::Apply(int64_t loop, double eased, int64_t extraIncrement) {
  // Checked again because onStart may have destroyed the target since the caller's check.
  if (target && !target->alive) {
    Root().alive = false;
    return false;
  }
  // Whole increments continue past the end: start 0, change 10, eased 0.5 and a total increment of
  // 2 give 25.
  double f = eased + static_cast<double>(IncrementFor(loop) + extraIncrement);
  setter(ToValue<T, S>(start + Scaled(change, f)));
  return RootAlive();
}

// Quaternions: the shortest arc from start to end; a relative end turns on from the start.
template <>
void ValueCore<glm::quat, glm::quat>::Startup() {
  start = getter();
  glm::quat end = relative ? start * endValue : endValue;
  change = end * glm::inverse(start);
}

template <>
bool ValueCore<glm::quat, glm::quat>::Apply(int64_t loop, double eased, int64_t extraIncrement) {
  if (target && !target->alive) {
    Root().alive = false;
    return false;
  }
  glm::quat end = change * start;
  glm::quat q = glm::slerp(start, end, static_cast<float>(eased));
  int64_t turns = IncrementFor(loop) + extraIncrement;
  if (turns != 0) {
    // A quaternion and its negative are the same rotation; the one with positive w has the angle
    // of at most 180 degrees, matching the arc slerp takes. With a 90 degree change and 2 turns,
    // 180 degrees are added. A near-zero angle has no usable axis and is left out.
    glm::quat c = glm::dot(change, glm::quat(1, 0, 0, 0)) < 0.0f ? -change : change;
    float angle = glm::angle(c);
    if (angle > 1e-6f) q = glm::angleAxis(angle * static_cast<float>(turns), glm::axis(c)) * q;
  }
  setter(glm::normalize(q));
  return RootAlive();
}

// The member bodies are defined in this source, so a value type used by MakeTyped needs its
// instantiation here, after the quaternion specialisations.
template class ValueCore<float, float>;
template class ValueCore<int, double>;
template class ValueCore<glm::vec2, glm::vec2>;
template class ValueCore<glm::vec3, glm::vec3>;
template class ValueCore<glm::vec4, glm::vec4>;
template class ValueCore<glm::quat, glm::quat>;

// ---------------------------------------------------------------- rotations

RotationCore::RotationCore(TweenRunner* r, std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                           glm::vec3 endDegrees, RotateMode m)
    : Core(r, false), getter(std::move(get)), setter(std::move(set)), endValue(endDegrees), mode(m) {}

void RotationCore::Release() {
  Core::Release();
  getter = nullptr;
  setter = nullptr;
}

void RotationCore::Startup() {
  startRotation = getter();
  start = EulerAngles(startRotation);
  // Angles read back in [0, 360): float noise just under a full turn means 0, or a turn beyond
  // 360 degrees would also spin once about that axis.
  for (int i = 0; i < 3; ++i)
    if (start[i] > 360.0f - 1e-3f) start[i] = 0.0f;
  switch (mode) {
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd: change = endValue; break;
    case RotateMode::FastBeyond360: change = relative ? endValue : endValue - start; break;
    case RotateMode::Fast:
      if (relative) {
        change = endValue;
        break;
      }
      for (int i = 0; i < 3; ++i) {
        // Takes the shorter way on each axis: from 350 to 10 the difference of -340 becomes 20,
        // and from 10 to 350 it becomes -20. Exactly 180 keeps its sign.
        float e = endValue[i] > 360.0f ? std::fmod(endValue[i], 360.0f) : endValue[i];
        float c = e - start[i];
        float a = std::fabs(c);
        if (a > 180.0f) c = c > 0.0f ? -(360.0f - a) : 360.0f - a;
        change[i] = c;
      }
      break;
  }
}

bool RotationCore::Apply(int64_t loop, double eased, int64_t extraIncrement) {
  if (target && !target->alive) {
    Root().alive = false;
    return false;
  }
  float f = static_cast<float>(eased + static_cast<double>(IncrementFor(loop) + extraIncrement));
  if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd) {
    glm::quat turn = EulerRotation(change * f);
    // Multiplying on the left turns about the fixed outer axes, on the right about the object's
    // own axes at the start.
    setter(mode == RotateMode::WorldAxisAdd ? turn * startRotation : startRotation * turn);
  } else {
    setter(EulerRotation(start + change * f));
  }
  return RootAlive();
}

}  // namespace engine::tween_detail
