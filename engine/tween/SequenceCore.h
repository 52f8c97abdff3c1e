#pragma once
// A sequence's timeline: nested tweens and timed calls by start time, played forwards, and
// backwards in yoyo loops, from one event time to the next.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::tween_detail {

class SequenceCore final : public Core {
 public:
  explicit SequenceCore(TweenRunner* runner);

  struct Item {
    std::shared_ptr<Core> tween;     // or
    std::function<void()> callback;  // a timed call
    double start = 0.0;
    double length = 0.0;
    bool played = false;  // the tween was driven since the last rewind
    double appliedLocal = -1.0;
    int64_t appliedIncrement = 0;
  };

  // False (with a logged reason) when the child cannot be nested.
  bool CanNest(const Core& child) const;
  bool CanEdit() const;
  void Add(std::shared_ptr<Core> child, double at);
  void AddCallback(std::function<void()> callback, double at);
  void AddInterval(double seconds);
  void Shift(double seconds);
  double LastStart() const { return _lastStart; }
  double Length() const { return _length; }

  bool TargetsAlive() const override;
  bool Matches(const std::vector<const LifeToken*>& keys) const override;
  void Release() override;

 protected:
  void Startup() override {}
  bool Apply(int64_t loop, double eased, int64_t extraIncrement) override;
  void RewindValues(int64_t extraIncrement) override;

 private:
  void Insert(Item item);
  bool MoveTo(double to, int64_t increment);
  bool Pass(double to, int64_t increment);
  bool Drive(Item& item, double to, int64_t increment);
  void RewindChildren(int64_t increment);

  std::vector<Item> _items;  // by start time, then by insertion
  std::vector<std::shared_ptr<LifeToken>> _nestedTargets;
  std::vector<std::shared_ptr<LifeToken>> _nestedIds;
  void SetLength(double length);

  double _length = 0.0;  // the timeline in double precision; Core::duration follows it
  double _lastStart = 0.0;
  double _position = 0.0;
  int64_t _appliedLoop = -1;
  bool _zeroPending = true;  // callbacks at the very start of a pass are still due
};

}  // namespace engine::tween_detail
