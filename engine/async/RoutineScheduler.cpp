/*
 * Steps routines through their waits and fires delayed calls. Awaiting inside a routine only
 * records the wait in its promise; each tick tests that record and resumes the routine when it is
 * met. Starting a routine runs its first step at once, and later steps come from the tick, which
 * handles routines in id order and then the timed calls. User code may start or stop routines
 * while the scheduler is working, so loops use copied ids and look entries up again.
 */
#include "engine/async/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"

#include <vector>

namespace engine {
namespace {
// Summed frame times can land just short of a due time; with this tolerance 1.9999995 counts as
// having reached 2.0.
constexpr double kTimeEpsilon = 1e-6;

TimeState& Now() { return Engine::Current().Time(); }
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  if (w.seconds <= 0.0f) return await_transform(WaitForFrame{});
  kind = WaitKind::ScaledTime;
  due = Now().time + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsUnscaled w) {
  if (w.seconds <= 0.0f) return await_transform(WaitForFrame{});
  kind = WaitKind::UnscaledTime;
  due = Now().unscaledTime + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFrame) {
  kind = WaitKind::Frame;
  // Ready needs a strictly greater frame count, so a wait begun in frame 10 can't end before frame
  // 11.
  frame = Now().frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  kind = WaitKind::Condition;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRoutine w) {
  kind = WaitKind::Routine;
  waitFor = w.routine;
  return {};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& [id, e] : _routines) {
    // The owner pointer may dangle once the component is destroyed, so its counter is touched only
    // while the token is alive.
    if (e.token->alive) e.owner->_routineCount--;
    e.handle.destroy();
  }
  _routines.clear();
  _calls.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // On refusal the routine is destroyed without having run any step, and the caller gets an empty
  // handle.
  if (!owner.Object().ActiveInHierarchy() || !owner.Object().IsLive()) {
    Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", owner.Object().Name());
    return {};
  }
  uint64_t id = _nextId++;
  _routines.emplace(id, Entry{&owner, owner.Token(), routine.Release()});
  owner._routineCount++;
  // The routine may finish in this first step; the returned handle is then already stale.
  Resume(id);
  return RoutineHandle{id};
}

void RoutineScheduler::Erase(std::map<uint64_t, Entry>::iterator it) {
  if (it->second.token->alive) it->second.owner->_routineCount--;
  it->second.handle.destroy();
  _routines.erase(it);
}

bool RoutineScheduler::Resume(uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return false;
  // While this is set, Stop and StopAll only leave a request, because destroying a coroutine that
  // is executing would free the frame under it.
  it->second.running = true;
  auto handle = it->second.handle;
  handle.promise().kind = Routine::WaitKind::None;
  handle.resume();
  it = _routines.find(id);  // the routine may have started others
  it->second.running = false;
  auto& p = handle.promise();
  // A routine that threw is also done, so after logging it is erased and counts as finished, which
  // releases its waiters.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      Log::Error("Routine on '{}' failed: {}", it->second.token->alive ? it->second.owner->Object().Name() : "?",
                 e.what());
    } catch (...) {
      Log::Error("Routine failed with an unknown error");
    }
  }
  const bool finished = handle.done();
  if (finished || it->second.stopRequested) Erase(it);
  return finished;
}

// Resumes routines waiting on the finished one whose turn in this tick has passed. If routine 1
// waits for 2, it is tested first and isn't ready; when 2 ends, 1 resumes here. Higher ids are
// left to the tick, which still has to reach them.
void RoutineScheduler::ReleaseWaiters(uint64_t finishedId, uint64_t visitedBelow) {
  std::vector<uint64_t> waiters;
  for (auto& [id, e] : _routines) {
    if (id >= visitedBelow) break;
    const auto& p = e.handle.promise();
    if (!e.running && e.token->alive && p.kind == Routine::WaitKind::Routine && p.waitFor.id == finishedId)
      waiters.push_back(id);
  }
  // Resuming can change the map, hence the ids gathered beforehand. A waiter that finishes
  // releases its own waiters under the same bound.
  for (uint64_t id : waiters) {
    auto it = _routines.find(id);  // an earlier waiter may have ended this one's owner
    if (it == _routines.end() || !it->second.token->alive) continue;
    if (Resume(id)) ReleaseWaiters(id, visitedBelow);
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = _routines.find(handle.id);
  if (it == _routines.end()) return;
  if (it->second.running) it->second.stopRequested = true;
  else Erase(it);
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto it = _routines.begin(); it != _routines.end();) {
    // Erase invalidates the current iterator, so the next one is taken first.
    auto next = std::next(it);
    if (it->second.owner == &owner) {
      if (it->second.running) it->second.stopRequested = true;
      else Erase(it);
    }
    it = next;
  }
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
  const TimeState& t = Engine::Current().Time();
  switch (p.kind) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::ScaledTime: return t.time + kTimeEpsilon >= p.due;
    case Routine::WaitKind::UnscaledTime: return t.unscaledTime + kTimeEpsilon >= p.due;
    case Routine::WaitKind::Frame: return t.frameCount > p.frame;
    case Routine::WaitKind::Condition: return p.condition();
    // Only presence in the map counts, so a wait on a finished, stopped or empty handle is met at
    // the next test.
    case Routine::WaitKind::Routine: return !IsRunning(p.waitFor);
  }
  return true;
}

void RoutineScheduler::CallAfter(Component& owner, float seconds, std::function<void()> call) {
  // Negative delays count as zero. Such a call made by a routine during the tick still runs in
  // that tick, since timed calls come after routines.
  _calls.push_back({owner.Token(), Engine::Current().Time().time + std::max(0.0f, seconds), std::move(call)});
}

void RoutineScheduler::Tick() {
  if (!_routines.empty()) {
    // Routines started during this loop aren't in the snapshot; their first step has already run
    // in Start.
    std::vector<uint64_t> ids;
    ids.reserve(_routines.size());
    for (auto& [id, e] : _routines) ids.push_back(id);
    for (uint64_t id : ids) {
      auto it = _routines.find(id);
      if (it == _routines.end()) continue;
      if (!it->second.token->alive) {
        Erase(it);
        continue;
      }
      bool ready;
      try {
        ready = Ready(it->second.handle.promise());
      } catch (const std::exception& e) {
        Log::Error("Routine wait condition failed: {}", e.what());
        // A throwing condition ends its routine, as it could never be met reliably.
        Erase(it);
        continue;
      }
      // Waiters already passed in this tick resume in the frame the routine ends, not the next.
      if (ready && Resume(id)) ReleaseWaiters(id, id);
    }
  }
  if (!_calls.empty()) {
    double now = Engine::Current().Time().time;
    std::vector<TimedCall> current;
    // Calls queued by a running call land in the emptied _calls, so they wait for the next tick
    // and can't disturb this loop.
    current.swap(_calls);
    std::vector<TimedCall> keep;
    for (auto& c : current) {
      if (!c.token->alive) continue;
      if (c.due > now + kTimeEpsilon) {
        keep.push_back(std::move(c));
        continue;
      }
      try {
        c.call();
      } catch (const std::exception& e) {
        Log::Error("Timed call failed: {}", e.what());
      }
    }
    // Calls not yet due stay ahead of those added during the loop, keeping the order in which they
    // were queued.
    for (auto& c : _calls) keep.push_back(std::move(c));
    _calls.swap(keep);
  }
}

}  // namespace engine
