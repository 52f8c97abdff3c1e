#include "engine/async/TaskScheduler.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
// Scaled time sums float steps; a hair of tolerance keeps "250 ms" from slipping a frame.
constexpr double kTimeEpsilon = 1e-6;
}

void TaskScheduler::Tick(double scaledTime, double unscaledTime, uint64_t frame) {
  if (_waits.empty()) return;
  std::vector<Wait> current;
  current.swap(_waits);
  std::vector<Wait> keep;
  keep.reserve(current.size());
  for (auto& w : current) {
    bool ownerGone = w.owner && !w.owner->alive;
    bool ready = ownerGone;
    if (!ready) {
      switch (w.kind) {
        case Kind::ScaledTime: ready = scaledTime + kTimeEpsilon >= w.due; break;
        case Kind::UnscaledTime: ready = unscaledTime + kTimeEpsilon >= w.due; break;
        case Kind::NextFrame: ready = frame > w.frame; break;
        case Kind::Condition:
          // A failing condition fails its waiter, not the frame and the other waits.
          try {
            ready = w.condition();
          } catch (...) {
            if (w.error) *w.error = std::current_exception();
            else Log::Error("A task wait condition failed");
            ready = true;
          }
          break;
      }
    }
    if (!ready) {
      keep.push_back(std::move(w));
      continue;
    }
    if (ownerGone && w.canceled) *w.canceled = true;
    w.handle.resume();
  }
  for (auto& w : _waits) keep.push_back(std::move(w));
  _waits.swap(keep);
}

void TaskScheduler::CancelAll() {
  // A coroutine may catch the cancellation and wait again; give up after a bound.
  for (int round = 0; round < 64 && !_waits.empty(); ++round) {
    std::vector<Wait> current;
    current.swap(_waits);
    for (auto& w : current) {
      if (w.canceled) *w.canceled = true;
      w.handle.resume();
    }
  }
  if (!_waits.empty()) {
    Log::Error("{} task waits kept waiting through teardown", _waits.size());
    _waits.clear();
  }
}

}  // namespace engine
