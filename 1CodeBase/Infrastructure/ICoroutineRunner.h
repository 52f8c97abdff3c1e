/*
 * Lets code start engine routines through an interface, without depending on the component behind
 * it.
 */
#pragma once
#include "engine/async/Routine.h"

namespace _1CodeBase::Infrastructure {

class ICoroutineRunner {
 public:
  virtual ~ICoroutineRunner() = default;
  virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
};

}  // namespace _1CodeBase::Infrastructure
