#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The progression service. Only the counter and the event the meta progression reads so far.
class LevelManager : public engine::Component {
 public:
  int32_t RunsCompleted() const { return _runsCompleted; }
  void SetRunsCompleted(int32_t value) { _runsCompleted = value; }

  // Raised with the current level index at the end of every level load.
  inline static engine::StaticEvent<int32_t> OnLevelIndexLoaded;

 private:
  int32_t _runsCompleted = 0;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
