#pragma once
// Handles to tweens and sequences: small values, safe to keep and use after the tween died
// (then every operation does nothing and every query reports an ended tween). A handle copied
// while its component is cloned is empty: the copy's tweens never started.
//
// Options and callbacks are meant to be set when the tween is made, before its first update;
// on a tween already nested in a sequence they are ignored with a warning.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <memory>

namespace engine {

namespace tween_detail {
class Core;
struct HandleFactory;
}  // namespace tween_detail
class Sequence;
class Tween;

class TweenBase {
 public:
  TweenBase() = default;
  TweenBase(const TweenBase& other);
  TweenBase& operator=(const TweenBase& other);
  TweenBase(TweenBase&&) noexcept = default;
  TweenBase& operator=(TweenBase&&) noexcept = default;
  ~TweenBase();

  // Made and neither finished nor killed (also while paused or waiting out its delay); a
  // nested tween is active while its sequence is.
  bool IsActive() const;
  bool IsPlaying() const;   // active and not paused
  bool IsComplete() const;  // reached its end (it is no longer active then)
  // Seconds played after the delay, over all loops or within the current one.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Kills it; with complete, it first jumps to its end and runs its completion (an endless
  // tween has no end: it is only killed). The kill callback runs either way.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  explicit operator bool() const { return IsActive(); }
  bool SameAs(const TweenBase& other) const { return _core == other._core; }

 protected:
  explicit TweenBase(std::shared_ptr<tween_detail::Core> core) : _core(std::move(core)) {}
  // The core when options may still change; null (after a warning for nested ones) otherwise.
  tween_detail::Core* Editable() const;

  void DoSetEase(Ease ease);
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetRelative(bool relative);
  void DoSetUpdate(bool unscaledTime);
  void DoSetId(const EngineObject& id);
  void DoSetTarget(const EngineObject& target);
  enum class Callback { Start, Update, StepComplete, Complete, Kill };
  void DoSetCallback(Callback which, std::function<void()> fn);

  std::shared_ptr<tween_detail::Core> _core;

  friend class Sequence;
  friend class Tween;
};

// The chainable options, for tweens and sequences alike.
template <class Self>
class TweenOptions : public TweenBase {
 public:
  TweenOptions() = default;
  TweenOptions(const TweenBase& other) : TweenBase(other) {}

  Self& SetEase(Ease ease) {
    DoSetEase(ease);
    return Me();
  }
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return Me();
  }
  // Loops count the first play; -1 loops without end.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return Me();
  }
  // The end is an offset from the start value (taken when the tween starts).
  Self& SetRelative(bool relative = true) {
    DoSetRelative(relative);
    return Me();
  }
  // Unscaled time keeps playing when the time scale is 0.
  Self& SetUpdate(bool unscaledTime) {
    DoSetUpdate(unscaledTime);
    return Me();
  }
  // A further key for Tween::Kill(target); unlike a target it does not end the tween when it dies.
  Self& SetId(const EngineObject& id) {
    DoSetId(id);
    return Me();
  }
  // The tween dies silently with its target, and Tween::Kill(target) kills it.
  Self& SetTarget(const EngineObject& target) {
    DoSetTarget(target);
    return Me();
  }
  // When the delay ends (the start values are taken just before).
  Self& OnStart(std::function<void()> fn) { return On(Callback::Start, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return On(Callback::Update, std::move(fn)); }
  // At the end of every loop, the last one included.
  Self& OnStepComplete(std::function<void()> fn) { return On(Callback::StepComplete, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return On(Callback::Complete, std::move(fn)); }
  // When it ends by completion or by a kill; not when its target was destroyed.
  Self& OnKill(std::function<void()> fn) { return On(Callback::Kill, std::move(fn)); }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
  Self& On(Callback which, std::function<void()> fn) {
    DoSetCallback(which, std::move(fn));
    return Me();
  }
};

class TweenHandle final : public TweenOptions<TweenHandle> {
 public:
  TweenHandle() = default;
  // Any handle, a sequence's too.
  TweenHandle(const TweenBase& other) : TweenOptions(other) {}

 private:
  friend class Tween;
  friend class Sequence;
  friend struct tween_detail::HandleFactory;
  explicit TweenHandle(std::shared_ptr<tween_detail::Core> core) { _core = std::move(core); }
};

}  // namespace engine
