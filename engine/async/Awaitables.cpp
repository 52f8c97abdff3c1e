/*
 * Builds the wait descriptions that the engine's task scheduler holds for suspended coroutines,
 * and handles failures no awaiter saw. A wait is only described when created; it is queued once a
 * coroutine suspends on it. Times and frame counts are read at creation, so a stored wait counts
 * from then.
 */
#include "engine/async/Awaitables.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

void EngineWait::Schedule(TaskScheduler::Wait wait) { Engine::Current().Tasks().Add(std::move(wait)); }

EngineWait Delay(float seconds, bool unscaled) {
  if (seconds <= 0.0f) return NextFrame();
  const TimeState& t = Engine::Current().Time();
  TaskScheduler::Wait w;
  w.kind = unscaled ? TaskScheduler::Kind::UnscaledTime : TaskScheduler::Kind::ScaledTime;
  // The due time is absolute on the chosen clock: at time 10, a delay of 2.5 gives 12.5.
  w.due = (unscaled ? t.unscaledTime : t.time) + seconds;
  return EngineWait(std::move(w));
}

EngineWait DelayMs(int milliseconds, bool unscaled) { return Delay(static_cast<float>(milliseconds) / 1000.0f, unscaled); }

EngineWait NextFrame() {
  TaskScheduler::Wait w;
  w.kind = TaskScheduler::Kind::NextFrame;
  w.frame = Engine::Current().Time().frameCount;
  return EngineWait(std::move(w));
}

EngineWait Until(std::function<bool()> condition) {
  TaskScheduler::Wait w;
  w.kind = TaskScheduler::Kind::Condition;
  w.condition = std::move(condition);
  return EngineWait(std::move(w));
}

namespace {
std::function<void(std::exception_ptr)>& Handler() {
  static std::function<void(std::exception_ptr)> handler;
  return handler;
}
}  // namespace

void SetUnobservedFailureHandler(std::function<void(std::exception_ptr)> handler) { Handler() = std::move(handler); }

void ReportUnobservedFailure(std::exception_ptr error) {
  try {
    // An exception_ptr can't be inspected directly, so rethrowing is how cancellations are told
    // apart and dropped.
    std::rethrow_exception(error);
  } catch (const TaskCanceled&) {
    return;
  } catch (...) {
  }
  if (Handler()) {
    Handler()(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("Unobserved task failure: {}", e.what());
  } catch (...) {
    Log::Error("Unobserved task failure: unknown error");
  }
}

Task<void> Completed() { co_return; }

Task<void> AllOf(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  // The tasks are already running, so awaiting them in turn doesn't serialise them: delays of 1
  // and 3 seconds take about 3. Each is awaited even after a failure; later errors are marked
  // observed and dropped.
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace engine
