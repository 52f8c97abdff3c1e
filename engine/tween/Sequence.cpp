/*
 * Turns chained building calls on a public handle into edits of the shared SequenceCore. Each
 * building call asks Building() for the core, which is null for an empty handle or once the
 * sequence has started, died or been nested; the call then changes nothing and still returns the
 * handle, so the chain goes on. The three tween calls meet in Nest, which works out a start time
 * in seconds before the core takes the tween.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN, infinite and negative times become 0, so the timeline gets finite times that never run
// backwards.
double Seconds(float s) { return std::isfinite(s) ? std::max(0.0, static_cast<double>(s)) : 0.0; }

}  // namespace

tween_detail::SequenceCore* Sequence::Building() const {
  if (!_core) return nullptr;
  auto* s = static_cast<tween_detail::SequenceCore*>(_core.get());
  return s->CanEdit() ? s : nullptr;
}

Sequence& Sequence::Nest(const TweenBase& tween, Place place, double at) {
  auto* s = Building();
  if (!s || !tween._core || !s->CanNest(*tween._core)) return *this;
  double start = place == Place::AtEnd ? s->Length() : place == Place::WithLast ? s->LastStart() : at;
  s->Add(tween._core, start);
  return *this;
}

Sequence& Sequence::Append(const TweenBase& tween) { return Nest(tween, Place::AtEnd, 0.0); }

Sequence& Sequence::Join(const TweenBase& tween) { return Nest(tween, Place::WithLast, 0.0); }

Sequence& Sequence::Insert(float atSeconds, const TweenBase& tween) {
  return Nest(tween, Place::At, Seconds(atSeconds));
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Building()) s->AddInterval(Seconds(seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = Building()) s->Shift(Seconds(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* s = Building()) s->AddCallback(std::move(callback), s->Length());
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* s = Building()) s->AddCallback(std::move(callback), Seconds(atSeconds));
  return *this;
}

float Sequence::Duration() const { return _core ? _core->duration : 0.0f; }

}  // namespace engine
