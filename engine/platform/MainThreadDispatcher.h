#pragma once
// Work posted from any thread, run on the main thread in the input phase of each frame (or when
// something drains it). Outside SDKs answer from threads of their own; their answers come here.
#include "engine/core/Engine.h"

#include <cstddef>
#include <functional>

namespace engine::platform {

class MainThreadDispatcher {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> work);
  // Runs, in posting order, what was posted before the call; work posted meanwhile waits for the
  // next drain. Main thread only.
  static void Drain();
  static std::size_t Pending();
  // Forgets what is waiting (tests, a new engine).
  static void Clear();
  // Drains once a frame, in the input phase, as long as the handle lives.
  [[nodiscard]] static SystemHandle Install(Engine& engine);
};

}  // namespace engine::platform
