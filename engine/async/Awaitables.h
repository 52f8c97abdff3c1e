#pragma once
// Engine waits for tasks. Each remembers its coroutine's owner: once the owner is destroyed the
// wait resumes by throwing TaskCanceled.
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"

#include <coroutine>
#include <functional>

namespace engine {

class EngineWait {
 public:
  explicit EngineWait(TaskScheduler::Wait wait) : _wait(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    _wait.handle = h;
    _wait.owner = detail::OwnerOf(h);
    _wait.canceled = &_canceled;
    _wait.error = &_error;
    Schedule(std::move(_wait));
  }
  void await_resume() const {
    if (_canceled) throw TaskCanceled();
    if (_error) std::rethrow_exception(_error);
  }

 private:
  static void Schedule(TaskScheduler::Wait wait);
  TaskScheduler::Wait _wait;
  bool _canceled = false;
  std::exception_ptr _error;
};

// Seconds of scaled time (or unscaled); 0 or less waits for the next frame.
EngineWait Delay(float seconds, bool unscaled = false);
EngineWait DelayMs(int milliseconds, bool unscaled = false);
EngineWait NextFrame();
// Resumes in the first continuation phase in which the condition holds.
EngineWait Until(std::function<bool()> condition);

}  // namespace engine
