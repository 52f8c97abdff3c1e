/*
 * Sleeps until due times spaced one period apart on a steady clock.
 */
#include "engine/window/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : _period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      _next(Clock::now() + _period) {}

void FramePacer::Restart() { _next = Clock::now() + _period; }

void FramePacer::Wait() {
  Clock::time_point now = Clock::now();
  if (now > _next + _period) {
    _next = now + _period;
    return;
  }
  std::this_thread::sleep_until(_next);
  // Counts from the due time, not the wake-up, so oversleeping does not add up.
  _next += _period;
}

}  // namespace engine
