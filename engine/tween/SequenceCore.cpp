/*
 * Plays a timeline of nested tweens and callbacks as if it were one value. Apply turns a loop
 * number and eased fraction into a timeline position and plays out loops that ended since the last
 * update; MoveTo cuts the way there into steps, and Pass walks the items for one step, firing
 * callbacks and sending tweens through Drive to their own PlayTo. _position, _appliedLoop and
 * _zeroPending carry progress between updates. A false result in this chain means the root has
 * died, so callers return at once.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine::tween_detail {
namespace {

// Intermediate loops one update may play through (tiny looping sequences under a long frame).
constexpr int kMaxPassesPerUpdate = 64;

}  // namespace

SequenceCore::SequenceCore(TweenRunner* r) : Core(r, true) { ease = Ease::Linear; }

bool SequenceCore::CanEdit() const {
  if (!alive) return false;
  if (started || parent) {
    Log::Warning("A sequence can only be built before it starts and before it is nested");
    return false;
  }
  return true;
}

bool SequenceCore::CanNest(const Core& child) const {
  if (!CanEdit()) return false;
  if (!child.alive || child.parent || child.started) {
    Log::Warning("Only a fresh tween that is in no other sequence can be added to a sequence");
    return false;
  }
  for (const Core* c = this; c; c = c->parent)
    if (c == &child) {
      Log::Warning("A sequence cannot contain itself");
      return false;
    }
  return true;
}

void SequenceCore::Insert(Item item) {
  // upper_bound puts the item after those with the same start, so items at equal times play in the
  // order they were added.
  auto at =
      std::upper_bound(_items.begin(), _items.end(), item.start, [](double t, const Item& i) { return t < i.start; });
  _items.insert(at, std::move(item));
}

void SequenceCore::Add(std::shared_ptr<Core> child, double at) {
  // LoopsDuration() is infinite for a negative loop count, so the count is changed before the
  // length is read below.
  if (child->loops < 0) {
    Log::Warning("Endless loops cannot play inside a sequence: the nested tween plays once");
    child->loops = 1;
  }
  child->parent = this;
  if (child->target) _nestedTargets.push_back(child->target);
  if (child->id) _nestedIds.push_back(child->id);
  if (child->isSequence) {
    auto& s = static_cast<SequenceCore&>(*child);
    _nestedTargets.insert(_nestedTargets.end(), s._nestedTargets.begin(), s._nestedTargets.end());
    _nestedIds.insert(_nestedIds.end(), s._nestedIds.begin(), s._nestedIds.end());
  }
  Item item;
  item.start = std::max(0.0, at);
  item.length = child->FullDuration();
  item.tween = std::move(child);
  _lastStart = item.start;
  SetLength(std::max(_length, item.start + item.length));
  Insert(std::move(item));
}

void SequenceCore::AddCallback(std::function<void()> callback, double at) {
  Item item;
  item.start = std::max(0.0, at);
  item.callback = std::move(callback);
  _lastStart = item.start;
  SetLength(std::max(_length, item.start));
  Insert(std::move(item));
}

// Stores no item, just a longer timeline. With a length of 2 and an interval of 0.5, a following
// Join starts at 2 and a following Append at 2.5.
void SequenceCore::AddInterval(double seconds) {
  _lastStart = _length;
  SetLength(_length + seconds);
}

void SequenceCore::SetLength(double length) {
  _length = length;
  duration = static_cast<float>(length);
}

void SequenceCore::Shift(double seconds) {
  for (auto& i : _items) i.start += seconds;
  _lastStart += seconds;
  SetLength(_length + seconds);
}

bool SequenceCore::TargetsAlive() const {
  if (!Core::TargetsAlive()) return false;
  for (auto& t : _nestedTargets)
    if (!t->alive) return false;
  return true;
}

bool SequenceCore::Matches(const std::vector<const LifeToken*>& keys) const {
  if (Core::Matches(keys)) return true;
  auto among = [&](const std::shared_ptr<LifeToken>& t) { return std::find(keys.begin(), keys.end(), t.get()) != keys.end(); };
  return std::any_of(_nestedTargets.begin(), _nestedTargets.end(), among) ||
         std::any_of(_nestedIds.begin(), _nestedIds.end(), among);
}

void SequenceCore::Release() {
  Core::Release();
  for (auto& i : _items) {
    i.callback = nullptr;
    if (i.tween) i.tween->Release();
  }
}

bool SequenceCore::Apply(int64_t loop, double eased, int64_t extraIncrement) {
  double to = std::clamp(eased, 0.0, 1.0) * _length;
  if (_appliedLoop < 0) {
    _appliedLoop = 0;
    _position = 0.0;
    _zeroPending = true;
  }
  // Finish the passes that ended since the last update, then play into the current one.
  int passes = 0;
  while (_appliedLoop < loop) {
    bool backward = loopType == LoopType::Yoyo && _appliedLoop % 2 == 1;
    // Past the limit a loop is counted but not played, except the last finished one. With 100
    // loops to finish from loop 0, loops 0 to 63 and 99 are played and 64 to 98 are skipped.
    if (passes++ < kMaxPassesPerUpdate || _appliedLoop + 1 == loop) {
      if (!MoveTo(backward ? 0.0 : _length, IncrementFor(_appliedLoop) + extraIncrement)) return false;
    }
    ++_appliedLoop;
    // A yoyo loop plays on from where the last one ended; other types jump back to 0, with
    // children rewound to the increment of the loop about to begin.
    if (loopType != LoopType::Yoyo) {
      RewindChildren(IncrementFor(_appliedLoop) + extraIncrement);
      _position = 0.0;
      _zeroPending = true;
    }
  }
  return MoveTo(to, IncrementFor(loop) + extraIncrement);
}

// Moves in steps from one event time (a call, a nested tween's start or end) to the next, so a
// long frame runs callbacks in the same order as short ones.
bool SequenceCore::MoveTo(double to, int64_t increment) {
  const bool forward = to >= _position;
  for (;;) {
    double next = to;
    for (const Item& i : _items) {
      // The first mark lies after the child's own delay: a tween at 1 with delay 0.5 and length 2
      // gives 1.5 and 3. A mark must be more than kTimeEpsilon from _position, so the loop moves
      // on.
      const double marks[2] = {i.start + (i.tween ? i.tween->delay : 0.0), i.start + i.length};
      for (double m : marks) {
        if (forward ? (m > _position + kTimeEpsilon && m < next) : (m < _position - kTimeEpsilon && m > next)) next = m;
      }
    }
    if (!Pass(next, increment)) return false;
    if (next == to) return true;
  }
}

bool SequenceCore::Pass(double to, int64_t increment) {
  const std::size_t n = _items.size();
  if (to >= _position) {
    for (std::size_t k = 0; k < n; ++k) {
      Item& i = _items[k];
      if (i.tween) {
        if (!Drive(i, to, increment)) return false;
        continue;
      }
      double s = i.start - kTimeEpsilon;
      // A callback exactly at the step's end fires now and not in the next step, because s then
      // lies below _position. One at 0 has s below 0, so _zeroPending is what lets it fire.
      bool due = (s > _position || (_zeroPending && i.start <= _position + kTimeEpsilon)) && s <= to;
      if (due && !Fire(i.callback)) return false;
    }
    _zeroPending = false;
  } else {
    for (std::size_t k = n; k-- > 0;) {
      Item& i = _items[k];
      if (i.tween) {
        if (!Drive(i, to, increment)) return false;
        continue;
      }
      // A start equal to _position is left out, so a callback at the far turning point of a yoyo
      // loop does not fire again on the way back.
      bool due = i.start + kTimeEpsilon >= to && i.start < _position;
      if (due && !Fire(i.callback)) return false;
    }
  }
  _position = to;
  return RootAlive();
}

bool SequenceCore::Drive(Item& i, double to, int64_t increment) {
  Core& c = *i.tween;
  if (!c.TargetsAlive()) {
    Root().alive = false;
    return false;
  }
  double inner = to - i.start - c.delay;
  if (inner + kTimeEpsilon < 0.0) {
    if (i.played) {
      i.played = false;
      i.appliedLocal = -1.0;
      c.Rewind(increment);
    }
    return RootAlive();
  }
  double local = std::min(std::max(0.0, to - i.start), i.length);
  // A finished tween stays at the same local time, so it stops writing its value and leaves the
  // property to later tweens.
  if (i.played && i.appliedLocal == local && i.appliedIncrement == increment) return true;
  i.played = true;
  i.appliedLocal = local;
  i.appliedIncrement = increment;
  return c.PlayTo(std::max(0.0, local - c.delay), increment);
}

void SequenceCore::RewindChildren(int64_t increment) {
  // Latest first, so with several tweens on one property the earliest is rewound last.
  for (std::size_t k = _items.size(); k-- > 0;) {
    Item& i = _items[k];
    if (!i.tween || !i.played) continue;
    i.played = false;
    i.appliedLocal = -1.0;
    i.tween->Rewind(increment);
  }
}

void SequenceCore::RewindValues(int64_t extraIncrement) {
  RewindChildren(extraIncrement);
  _position = 0.0;
  _appliedLoop = -1;
  _zeroPending = true;
}

}  // namespace engine::tween_detail
