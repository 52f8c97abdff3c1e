#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The progression service. Only the counters others read so far; progression itself comes with
// the runner level.
class LevelManager : public engine::Component {
 public:
  int32_t RunsCompleted() const { return _runsCompleted; }
  void SetRunsCompleted(int32_t value) { _runsCompleted = value; }
  int32_t CurrentStageRunsCompleted() const { return _currentStageRunsCompleted; }
  void SetCurrentStageRunsCompleted(int32_t value) { _currentStageRunsCompleted = value; }
  LevelStages CurrentStage() const { return _currentStage; }
  void SetCurrentStage(LevelStages value) { _currentStage = value; }
  int32_t LastCompletedLevelIndex() const { return _lastCompletedLevelIndex; }
  void SetLastCompletedLevelIndex(int32_t value) { _lastCompletedLevelIndex = value; }

  // Raised when the current level is started, before the level itself starts.
  inline static engine::StaticEvent<LevelManager*> OnLevelStarted;

 private:
  int32_t _runsCompleted = 0;
  int32_t _currentStageRunsCompleted = 0;
  LevelStages _currentStage = LevelStages::OneHandedSwords;
  int32_t _lastCompletedLevelIndex = -1;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
