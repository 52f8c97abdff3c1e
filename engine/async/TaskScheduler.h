#pragma once
// The engine's waits for tasks: resumed in the frame loop's task-continuation phase.
#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TaskScheduler {
 public:
  enum class Kind { ScaledTime, UnscaledTime, NextFrame, Condition };
  struct Wait {
    std::coroutine_handle<> handle;
    std::shared_ptr<LifeToken> owner;  // null: the coroutine has no owner
    Kind kind = Kind::NextFrame;
    double due = 0.0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    bool* canceled = nullptr;
    std::exception_ptr* error = nullptr;  // receives a failure of the condition
  };

  void Add(Wait wait) { _waits.push_back(std::move(wait)); }
  // Resumes every wait that is due; waits added meanwhile wait for the next call.
  void Tick(double scaledTime, double unscaledTime, uint64_t frame);
  // Resumes every wait with a cancellation (teardown).
  void CancelAll();
  std::size_t Pending() const { return _waits.size(); }

 private:
  std::vector<Wait> _waits;
};

}  // namespace engine
