/*
 * Runs a shared, read-only controller for one object. Each frame first tries the transitions,
 * which read the parameters set since the last frame, and then moves the state's time forward and
 * dispatches the events passed on the way. Parameters are kept as one flag per controller
 * parameter, at the same index. Entering a state puts its time back to zero and marks it fresh,
 * which the next advance uses to let events at zero fire.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine {
namespace {
// Frame deltas add up in floats: an event within this of the state time counts as reached.
constexpr double kReachEpsilon = 1e-6;
// A pathological delta on a tiny looping state fires at most this many passes' events.
constexpr int kMaxPassesPerFrame = 64;

const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {
  Reset();
}

Animator::Animator(const Animator& other) : Component(other), _controller(other._controller) { Reset(); }

// Without a controller the state stays -1, which makes the frame update do nothing. Triggers start
// unset whatever default they carry.
void Animator::Reset() {
  _values.clear();
  _state = -1;
  _time = 0.0;
  _entered = true;
  if (!_controller) return;
  for (auto& p : _controller->Parameters())
    _values.push_back(p.type == AnimatorParameterType::Bool ? p.defaultValue : false);
  _state = _controller->DefaultState();
}

// Returns the index into the values, or -1 after logging a warning when the name is unknown or
// belongs to the other type, so callers need just one check.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* what) const {
  int index = _controller ? _controller->FindParameter(name) : -1;
  if (index < 0 || _controller->Parameters()[index].type != type) {
    Log::Warning("Animator on '{}': {} parameter '{}' does not exist", Object().Name(), what, name);
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) _values[i] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) _values[i] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool, "bool"); i >= 0) _values[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Bool, "bool");
  return i >= 0 && _values[i];
}

bool Animator::IsTriggerSet(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Trigger, "trigger");
  return i >= 0 && _values[i];
}

const std::string& Animator::CurrentStateName() const {
  return _state >= 0 ? _controller->States()[_state].name : kNoState;
}

float Animator::NormalizedTime() const {
  if (_state < 0) return 0.0f;
  return static_cast<float>(_time / _controller->States()[_state].length);
}

// The order matters: a state entered in this frame also receives this frame's delta.
void Animator::OnFrame() {
  if (_state < 0) return;
  TakeTransition();
  Advance(Time::DeltaTime());
}

bool Animator::TakeTransition() {
  const auto& states = _controller->States();
  const std::string& current = states[_state].name;
  auto holds = [&](const AnimatorTransition& t) {
    if (t.from == AnimatorController::kAnyState) {
      // Unless allowed, a transition from any state does not restart the state it leads to, which
      // would otherwise begin again each frame while a bool condition holds.
      if (!t.canTransitionToSelf && t.to == current) return false;
    } else if (t.from != current) {
      return false;
    }
    // Normalized time is not wrapped, so with an exit time of 1 a looping state may leave at any
    // moment after its first pass, not just at the end of a pass.
    if (t.hasExitTime && NormalizedTime() + kReachEpsilon < t.exitTime) return false;
    for (auto& c : t.conditions) {
      bool value = _values[_controller->FindParameter(c.parameter)];
      if (c.mode == AnimatorConditionMode::IsFalse ? value : !value) return false;
    }
    return true;
  };
  // Transitions from any state come first, then the current state's own, each in authored order.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& t : _controller->Transitions()) {
      if ((t.from == AnimatorController::kAnyState) != (pass == 0) || !holds(t)) continue;
      // Triggers of the transition taken are cleared; those of other transitions stay set and can
      // fire in a later frame.
      for (auto& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) _values[_controller->FindParameter(c.parameter)] = false;
      Enter(_controller->FindState(t.to));
      return true;
    }
  return false;
}

void Animator::Enter(int state) {
  _state = state;
  _time = 0.0;
  _entered = true;
}

void Animator::Advance(double deltaTime) {
  // Written as a negation so that NaN is turned away together with zero and negative deltas.
  if (!(deltaTime > 0.0)) return;
  const int state = _state;
  const AnimatorState& s = _controller->States()[state];
  const double length = s.length;
  const double from = _time;
  const double to = _time + deltaTime;
  const bool fresh = _entered;
  // Stored before the events run, so handlers see the new time and the check after each dispatch
  // can tell whether it changed.
  _time = to;
  _entered = false;
  if (s.events.empty()) return;

  // An event at t of pass k is due at k * length + t; it fires when that lies in (from, to],
  // or in [0, to] on the first advance after entering the state.
  auto alive = Token();
  // With length 1, from 2.9 and to 3.1, passes 2 and 3 are visited: an event at 0.95 is due at
  // 2.95 and one at 0 is due at 3.0, and both fire. A state that does not loop has pass 0 alone,
  // so its events fire once.
  int firstPass = s.loop ? static_cast<int>(std::max(0.0, std::floor(from / length))) : 0;
  int lastPass = s.loop ? static_cast<int>(std::floor((to + kReachEpsilon) / length)) : 0;
  // Events of passes beyond the cap are dropped, as the time has already moved past them.
  lastPass = std::min(lastPass, firstPass + kMaxPassesPerFrame - 1);
  for (int pass = firstPass; pass <= lastPass; ++pass)
    for (auto& e : s.events) {
      double due = pass * length + e.time;
      bool reached = due <= to + kReachEpsilon;
      bool pending = fresh ? due >= 0.0 : due > from + kReachEpsilon;
      if (!reached || !pending) continue;
      if (DispatchAnimationEvent(Object(), e.operation) == 0)
        Log::Error("Animation event '{}' in state '{}' on '{}' has no receiver", e.operation, s.name, Object().Name());
      // The handler may have destroyed, disabled or moved this animator on.
      if (!alive->alive || !IsActiveAndEnabled() || _state != state || _time != to) return;
    }
}

}  // namespace engine
