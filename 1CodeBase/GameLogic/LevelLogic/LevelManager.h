#pragma once
// The progression service. Only the counters the crowd and the movement read so far.
#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::LevelLogic {

class LevelManager : public engine::Component {
 public:
  int32_t RunsCompleted = 0;
  int32_t CurrentStageRunsCompleted = 0;
  int32_t LastCompletedLevelIndex = -1;
  int32_t CurrentLevelIndex = 0;
  LevelStages CurrentStage = LevelStages::OneHandedSwords;
  bool WasCurrentLevelTargetShown = false;

  inline static engine::StaticEvent<LevelManager&> OnLevelStarted;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
