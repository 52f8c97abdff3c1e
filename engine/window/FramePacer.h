#pragma once
// Holds a loop to a frame rate: each Wait sleeps until the next frame is due. A loop that fell
// more than a frame behind starts counting again from now instead of racing to catch up.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double framesPerSecond = 60.0);

  void Wait();
  // Starts counting from now (after a pause).
  void Restart();
  Clock::duration Period() const { return _period; }

 private:
  Clock::duration _period;
  Clock::time_point _next;
};

}  // namespace engine
