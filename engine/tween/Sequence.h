#pragma once
// A timeline of tweens, intervals and timed calls that plays as one tween: it has the same
// options (its default ease is Linear) and loops as a whole. A nested tween takes its start
// values when the sequence first reaches it. Build a sequence before its first update; a tween
// added to it must be fresh (not yet updated, in no other sequence) and is then driven by the
// sequence only. A sequence dies silently when the target of any tween in it is destroyed, and
// Tween::Kill(target) kills it.
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

namespace tween_detail {
class SequenceCore;
}

class Sequence final : public TweenOptions<Sequence> {
 public:
  // An empty handle; Tween::NewSequence() makes a sequence.
  Sequence() = default;

  // At the current end.
  Sequence& Append(const TweenBase& tween);
  // At the start time of the last tween, interval or call added.
  Sequence& Join(const TweenBase& tween);
  Sequence& Insert(float atSeconds, const TweenBase& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything already added later by this much.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // Length of one loop of the timeline.
  float Duration() const;

 private:
  friend class Tween;
  explicit Sequence(std::shared_ptr<tween_detail::Core> core) { _core = std::move(core); }
  tween_detail::SequenceCore* Building() const;
  enum class Place { AtEnd, WithLast, At };
  Sequence& Nest(const TweenBase& tween, Place place, double at);
};

}  // namespace engine
