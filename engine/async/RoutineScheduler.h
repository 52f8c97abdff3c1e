/*
 * Owns the started routines and pending timed calls of components and advances them once per Tick.
 * Handles carry only an id, so asking about or stopping a routine that has ended does nothing.
 * Each entry keeps its owner's life token, which tells whether the component still exists.
 */
#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const { return _routines.count(handle.id) != 0; }
  void CallAfter(Component& owner, float seconds, std::function<void()> call);
  void Tick();
  // Drops every routine and timed call without running them (teardown).
  void Clear();
  std::size_t Count() const { return _routines.size(); }

 private:
  struct Entry {
    // Follow this pointer only while token->alive is true.
    Component* owner;
    std::shared_ptr<LifeToken> token;
    // Owned by the entry: whoever removes the entry must destroy the handle first, as Erase does.
    Routine::Handle handle;
    bool running = false;
    bool stopRequested = false;
  };
  struct TimedCall {
    std::shared_ptr<LifeToken> token;
    double due;
    std::function<void()> call;
  };
  bool Ready(const Routine::promise_type& p) const;
  // True when the routine ran to its end.
  bool Resume(uint64_t id);
  // Only waiters with ids below visitedBelow are resumed.
  void ReleaseWaiters(uint64_t finishedId, uint64_t visitedBelow);
  void Erase(std::map<uint64_t, Entry>::iterator it);

  std::map<uint64_t, Entry> _routines;
  std::vector<TimedCall> _calls;
  // Starts at 1 because id 0 marks an empty handle.
  uint64_t _nextId = 1;
};

}  // namespace engine
