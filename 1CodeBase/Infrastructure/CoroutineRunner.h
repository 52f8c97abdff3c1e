#pragma once
#include "1CodeBase/Infrastructure/ICoroutineRunner.h"
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure {

// Hosts timed routines for code that has no object of its own.
class CoroutineRunner : public engine::Component, public ICoroutineRunner {
 public:
  engine::RoutineHandle StartCoroutine(engine::Routine routine) override { return StartRoutine(std::move(routine)); }

 protected:
  void OnWake() override;
};

}  // namespace _1CodeBase::Infrastructure
