#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "1CodeBase/Data/ISaveData.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"

namespace _1CodeBase::Data {

// Level progression; the live values belong to the level manager.
struct LevelManagerData : ISaveData {
  static constexpr const char* FILE = "gameData/levelManagerData.es3";

  int32_t RunsCompleted = 0;
  int32_t CurrentStageRunsCompleted = 0;
  int32_t LastCompletedLevelIndex = -1;
  int32_t CurrentLevelBossHealth = 0;
  int32_t CurrentBossPrefabIndex = 0;
  int32_t CurrentLevelInitialBossHealth = 0;
  // Persistent ids of the boss parts already destroyed in an interrupted fight.
  std::vector<std::string> DestroyedPartIds;
  GameLogic::LevelLogic::LevelStages CurrentStage = GameLogic::LevelLogic::LevelStages::OneHandedSwords;
  bool WasCurrentLevelTargetShown = false;

  bool Load() override;

 protected:
  // Expects the level manager's progress, for now carried in a LevelManagerData: its eight
  // counters are copied into this record (DestroyedPartIds is not), then all nine keys are written.
  void SavePayload(const std::any& payload) override;
};

}  // namespace _1CodeBase::Data
