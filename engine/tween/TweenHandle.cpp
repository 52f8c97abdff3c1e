/*
 * Puts the public handle operations on top of a shared core, which the handle co-owns and the
 * runner steps. Queries about activity look at the root core, while progress is read from the
 * handle's own core. Kill, Pause and Play act on living roots only, since a nested core follows
 * its sequence. Option setters pass through Editable, which turns away empty, dead and nested
 * handles.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/async/RoutineHandle.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// During a clone the new handle gets no core, so the copy cannot pause or kill the original's
// tween.
TweenBase::TweenBase(const TweenBase& other) : _core(detail::CloneInProgress() ? nullptr : other._core) {}

TweenBase& TweenBase::operator=(const TweenBase& other) {
  if (this != &other) _core = detail::CloneInProgress() ? nullptr : other._core;
  return *this;
}

TweenBase::~TweenBase() = default;

bool TweenBase::IsActive() const {
  if (!_core) return false;
  const tween_detail::Core& root = _core->Root();
  // The target check makes a tween read as ended as soon as its target is gone, even while the
  // alive flag is still set.
  return root.alive && root.TargetsAlive();
}

bool TweenBase::IsPlaying() const { return IsActive() && !_core->Root().paused; }

bool TweenBase::IsComplete() const { return _core && _core->complete; }

float TweenBase::Elapsed(bool includeLoops) const {
  if (!_core) return 0.0f;
  double e = _core->elapsed;
  if (!includeLoops && _core->duration > 0.0f) {
    double d = _core->duration;
    // Subtracts whole finished loops: 2.5 seconds at duration 1 gives 0.5. A complete tween
    // reports the full duration, since the remainder at its end would be 0.
    e = _core->complete ? d : e - std::floor((e + tween_detail::kTimeEpsilon) / d) * d;
    // The epsilon can round up to a loop not quite reached, leaving a tiny negative remainder.
    e = std::max(0.0, e);
  }
  return static_cast<float>(e);
}

int TweenBase::CompletedLoops() const {
  if (!_core) return 0;
  return static_cast<int>(std::min<int64_t>(_core->completedLoops, INT_MAX));
}

void TweenBase::Kill(bool complete) {
  if (!_core || !_core->alive) return;
  if (_core->parent) {
    Log::Warning("A tween inside a sequence is killed with its sequence, not on its own");
    return;
  }
  _core->Kill(complete);
}

void TweenBase::Pause() {
  if (!_core || !_core->alive) return;
  if (_core->parent) {
    Log::Warning("A tween inside a sequence pauses with its sequence, not on its own");
    return;
  }
  _core->paused = true;
}

void TweenBase::Play() {
  if (!_core || !_core->alive || _core->parent) return;
  _core->paused = false;
}

tween_detail::Core* TweenBase::Editable() const {
  if (!_core || !_core->alive) return nullptr;
  if (_core->parent) {
    Log::Warning("Options of a tween inside a sequence are fixed once it is added");
    return nullptr;
  }
  return _core.get();
}

void TweenBase::DoSetEase(Ease ease) {
  if (auto* c = Editable()) c->ease = ease;
}

void TweenBase::DoSetDelay(float seconds) {
  // Ignored once started. Negative, infinite and NaN delays become 0.
  if (auto* c = Editable(); c && !c->started) c->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenBase::DoSetLoops(int loops, LoopType type) {
  if (auto* c = Editable()) {
    // Any negative count means endless, so -5 is stored as -1, and 0 becomes 1.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
}

void TweenBase::DoSetRelative(bool relative) {
  if (auto* c = Editable(); c && !c->started) c->relative = relative;
}

void TweenBase::DoSetUpdate(bool unscaledTime) {
  if (auto* c = Editable()) c->unscaled = unscaledTime;
}

void TweenBase::DoSetId(const EngineObject& id) {
  if (auto* c = Editable()) c->id = id.Token();
}

void TweenBase::DoSetTarget(const EngineObject& target) {
  if (auto* c = Editable()) c->target = target.Token();
}

void TweenBase::DoSetCallback(Callback which, std::function<void()> fn) {
  auto* c = Editable();
  if (!c) return;
  switch (which) {
    case Callback::Start: c->onStart = std::move(fn); break;
    case Callback::Update: c->onUpdate = std::move(fn); break;
    case Callback::StepComplete: c->onStepComplete = std::move(fn); break;
    case Callback::Complete: c->onComplete = std::move(fn); break;
    case Callback::Kill: c->onKill = std::move(fn); break;
  }
}

}  // namespace engine
