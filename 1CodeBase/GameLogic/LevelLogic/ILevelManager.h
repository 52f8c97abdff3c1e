/*
 * Describes the service that moves play from level to level and holds the last completed index and
 * the current stage, so that callers need no concrete manager.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class ILevelManager : public Services::IService {
 public:
  virtual int32_t LastCompletedLevelIndex() const = 0;
  virtual void SetLastCompletedLevelIndex(int32_t value) = 0;
  virtual void LoadNextLevel(bool previousLevelCompleted) = 0;
  virtual void StartCurrentLevel() = 0;
  virtual LevelStages CurrentStage() const = 0;
  virtual void SetCurrentStage(LevelStages value) = 0;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
