#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "1CodeBase/Data/LevelManagerData.h"
#include "1CodeBase/GameLogic/LevelLogic/ILevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}
namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

// The runner's progression: run counters, the weapon stage and the boss schedule. Builds the level
// object of every run, keeps an interrupted boss fight across restarts and hands control back to
// the menu when the end-of-run screen hides.
class LevelManager : public engine::Component, public ILevelManager {
 public:
  // Saved boss healths above this are treated as damaged.
  static constexpr int32_t MaxBossHealth = 100'000'000;

  std::shared_ptr<engine::ObjectTemplate> ProceduralLevelPrefab;
  std::vector<std::shared_ptr<engine::ObjectTemplate>> BossPrefabs;

  static inline engine::StaticEvent<LevelManager, int32_t> OnLevelIndexLoaded;
  static inline engine::StaticEvent<LevelManager, LevelManager*> OnLevelStarted;

  void Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                 Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
                 MergeTableLogic::MergeTable& mergeTable, Services::StaticData::IStaticDataService& staticDataService);

  // ILevelManager
  int32_t LastCompletedLevelIndex() const override { return _lastCompletedLevelIndex; }
  void SetLastCompletedLevelIndex(int32_t value) override { _lastCompletedLevelIndex = value; }
  void LoadNextLevel(bool previousLevelCompleted) override;
  void StartCurrentLevel() override;
  LevelStages CurrentStage() const override { return _currentStage; }
  void SetCurrentStage(LevelStages value) override { _currentStage = value; }

  void SpawnBoss(Level& level);
  void SaveCurrentLevelProgress();

  void OnLevelFinished();
  void OnNextStageWeaponEntered() { _loadNextStage = true; }
  void OnLevelFinishPanelHidden(Level* finishedLevel);

  int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
  void SetCurrentLevelIndex(int32_t v) { _currentLevelIndex = v; }
  int32_t CurrentBossPrefabIndex() const { return _currentBossPrefabIndex; }
  void SetCurrentBossPrefabIndex(int32_t v) { _currentBossPrefabIndex = v; }
  int32_t CurrentLevelBossHealth() const { return _currentLevelBossHealth; }
  void SetCurrentLevelBossHealth(int32_t v) { _currentLevelBossHealth = v; }
  int32_t CurrentLevelInitialBossHealth() const { return _currentLevelInitialBossHealth; }
  void SetCurrentLevelInitialBossHealth(int32_t v) { _currentLevelInitialBossHealth = v; }
  int32_t RunsCompleted() const { return _runsCompleted; }
  void SetRunsCompleted(int32_t v) { _runsCompleted = v; }
  int32_t CurrentStageRunsCompleted() const { return _currentStageRunsCompleted; }
  void SetCurrentStageRunsCompleted(int32_t v) { _currentStageRunsCompleted = v; }
  bool WasCurrentLevelTargetShown() const { return _wasCurrentLevelTargetShown; }
  void SetWasCurrentLevelTargetShown(bool v) { _wasCurrentLevelTargetShown = v; }
  Level* CurrentLevel() const { return _currentLevel.Get(); }

 protected:
  void OnFocusChanged(bool hasFocus) override {
    if (!hasFocus) SaveOnTheWayOut();
  }
  void OnQuit() override { SaveOnTheWayOut(); }
  // The level object of the run goes with its manager.
  void OnDestroyed() override;

 private:
  // Tests of listeners stand in for a level load, which needs a booted game.
  friend struct LevelManagerTestAccess;
  static void RaiseLevelIndexLoaded(int32_t index) { OnLevelIndexLoaded.Raise(index); }
  static void RaiseLevelStarted(LevelManager* manager) { OnLevelStarted.Raise(manager); }

  // The progress as it goes to the file: while the end-of-run screen is up, the run's outcome is
  // already in it, so a restart in between neither forgets it nor replays a won run.
  Data::LevelManagerData ProgressToSave() const;
  // The next stage with its resets: the finish record's best row and the merge table.
  void SwitchStage();
  // SaveCurrentLevelProgress, switching a reached stage first, all in one write.
  void SaveProgressWithStageSwitch();
  // Focus loss and quit: the game may not come back to hide the end-of-run screen, so a stage it
  // reached is switched to now, with its resets.
  void SaveOnTheWayOut();
  void RestoreBossFight(Level& level);

  Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  Infrastructure::StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  Services::StaticData::IStaticDataService* _staticDataService = nullptr;
  engine::Ref<MergeTableLogic::MergeTable> _mergeTable;
  engine::Ref<Level> _currentLevel;
  bool _loadNextStage = false;
  bool _outcomePending = false;
  int32_t _lastCompletedLevelIndex = -1;
  int32_t _currentLevelIndex = 0;
  int32_t _currentBossPrefabIndex = 0;
  int32_t _currentLevelBossHealth = 0;
  int32_t _currentLevelInitialBossHealth = 0;
  int32_t _runsCompleted = 0;
  int32_t _currentStageRunsCompleted = 0;
  LevelStages _currentStage = LevelStages::OneHandedSwords;
  bool _wasCurrentLevelTargetShown = false;
  engine::Subscription _panelHidden, _levelFinished, _nextStageWeapon;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
