#pragma once
// Timed routines: step-wise coroutines that the engine resumes after OnFrame. A routine waits
// with co_await on one of the waits below; nothing else can be awaited in it.
#include "engine/async/RoutineHandle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Seconds of scaled time; 0 means the next frame.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsUnscaled {
  float seconds;
};
struct WaitForFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitForRoutine {
  RoutineHandle routine;
};

class Routine {
 public:
  enum class WaitKind { None, ScaledTime, UnscaledTime, Frame, Condition, Routine };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double due = 0.0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    RoutineHandle waitFor;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsUnscaled w);
    std::suspend_always await_transform(WaitForFrame w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitForRoutine w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() { return std::exchange(_h, {}); }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

}  // namespace engine
