#pragma once
#include <cstdint>

namespace engine {

namespace detail {
// True while an object tree is being cloned (see CloneSession).
bool CloneInProgress();
}  // namespace detail

// Identifies a started timed routine; stale handles are harmless. A handle copied while its
// component is cloned is empty: the copy's routines never started.
struct RoutineHandle {
  uint64_t id = 0;

  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t routineId) : id(routineId) {}
  RoutineHandle(const RoutineHandle& o) : id(detail::CloneInProgress() ? 0 : o.id) {}
  RoutineHandle& operator=(const RoutineHandle& o) {
    id = detail::CloneInProgress() ? 0 : o.id;
    return *this;
  }

  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
