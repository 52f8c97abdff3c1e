#pragma once
#include <cstdint>

namespace engine {

// Identifies a started timed routine; stale handles are harmless.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
