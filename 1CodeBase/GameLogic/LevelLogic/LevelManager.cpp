/*
 * Loads one level at a time, decides whether it is a boss level, and keeps the player's progress
 * over runs and stages. Construct reads the saved record into members and subscribes to the run's
 * events; LoadNextLevel builds the level from those members. When a run ends, the counters move at
 * once, but the rest of the outcome stays pending until the finish panel hides. A save made in
 * between projects that outcome, so leaving at the panel does not lose a win. A stage switch is
 * saved together with the resets it brings.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

using GameLog = Services::Log::Log;
// Must match the number of LevelStages values: it bounds the saved stage and makes NextStage wrap.
constexpr int kStageCount = 4;

// Stays at the largest value, since signed overflow is undefined behaviour.
int32_t Increment(int32_t v) { return v == std::numeric_limits<int32_t>::max() ? v : v + 1; }

// The last stage leads back to the first: (3 + 1) % 4 = 0.
LevelStages NextStage(LevelStages stage) {
  return static_cast<LevelStages>((static_cast<int>(stage) + 1) % kStageCount);
}

// A damaged or hand-edited record must still give a playable level: out-of-range values are
// replaced, with an error in the log.
template <class T>
T Checked(T value, T min, T max, T fallback, const char* name) {
  // Both bounds are allowed. A value outside them is replaced by the fallback, not moved to the
  // nearer bound.
  if (value >= min && value <= max) return value;
  GameLog::Error(fmt::format("Saved {0} {1} is out of range; using {2}", name, static_cast<int64_t>(value),
                             static_cast<int64_t>(fallback)));
  return fallback;
}

// Unlike Checked, this keeps as much of the value as fits: with a max of 100, 120 becomes 100 and
// -5 becomes 0. A negative max counts as 0, because std::clamp needs its lower bound not to exceed
// the upper one.
int32_t ClampedHealth(int32_t value, int32_t max, const char* name) {
  const int32_t clamped = std::clamp(value, 0, std::max(0, max));
  if (clamped != value) engine::Log::Warning("Saved {0} {1} clamped to {2}", name, value, clamped);
  return clamped;
}

}  // namespace

void LevelManager::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                             Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
                             MergeTableLogic::MergeTable& mergeTable,
                             Services::StaticData::IStaticDataService& staticDataService) {
  _saveLoadService = &saveLoadService;
  _gameStateMachine = &gameStateMachine;
  _mergeTable = &mergeTable;
  _staticDataService = &staticDataService;
  const Data::LevelManagerData& d = saveLoadService.LevelManagerData();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  _runsCompleted = Checked(d.RunsCompleted, 0, kMax, 0, "RunsCompleted");
  _currentStageRunsCompleted = Checked(d.CurrentStageRunsCompleted, 0, kMax, 0, "CurrentStageRunsCompleted");
  // Here -1 means no level completed yet, so that the first level loaded gets index 0.
  _lastCompletedLevelIndex = Checked(d.LastCompletedLevelIndex, -1, kMax - 1, -1, "LastCompletedLevelIndex");
  _currentLevelBossHealth = ClampedHealth(d.CurrentLevelBossHealth, MaxBossHealth, "CurrentLevelBossHealth");
  _currentLevelInitialBossHealth =
      ClampedHealth(d.CurrentLevelInitialBossHealth, MaxBossHealth, "CurrentLevelInitialBossHealth");
  // The number of boss templates is not checked here; LoadNextLevel handles an index past their
  // end.
  _currentBossPrefabIndex = Checked(d.CurrentBossPrefabIndex, 0, kMax, 0, "CurrentBossPrefabIndex");
  _currentStage = static_cast<LevelStages>(
      Checked(static_cast<int32_t>(d.CurrentStage), 0, kStageCount - 1, 0, "CurrentStage"));
  _wasCurrentLevelTargetShown = d.WasCurrentLevelTargetShown;

  _panelHidden = LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](Level* l) { OnLevelFinishPanelHidden(l); });
  _levelFinished = Level::OnLevelFinished.Subscribe([this](Level*) { OnLevelFinished(); });
  _nextStageWeapon =
      FinishLogic::NextStageWeapon::OnNextStageWeaponEntered.Subscribe([this] { OnNextStageWeaponEntered(); });
}

// Drops the subscriptions before destroying the level, so nothing raised while it goes can call
// back into this manager.
void LevelManager::OnDestroyed() {
  _panelHidden.Reset();
  _levelFinished.Reset();
  _nextStageWeapon.Reset();
  if (auto* level = _currentLevel.Get()) engine::Destroy(level->Object());
}

// Replaces the current level with a new one. The order matters: the boss decision comes first,
// then the finish and boss are set up, then the level and the track generator are initialized, and
// a saved fight is restored last. If the template is missing or has no Level, it logs an error and
// leaves no current level.
void LevelManager::LoadNextLevel(bool previousLevelCompleted) {
  // The old level is gone before the new one is created, so the two never exist together.
  if (auto* old = _currentLevel.Get()) engine::DestroyNow(old->Object());
  _currentLevel = nullptr;
  _loadNextStage = false;
  _outcomePending = false;
  // Follows the last completed level, so a failed level comes back under the same index.
  _currentLevelIndex = Increment(_lastCompletedLevelIndex);
  if (!ProceduralLevelPrefab || !_saveLoadService) {
    GameLog::Error("LevelManager has no level template or was not constructed; no level loaded");
    return;
  }
  auto& object = engine::Instantiate(*ProceduralLevelPrefab);
  auto* level = object.GetComponent<Level>();
  if (!level) {
    GameLog::Error("The level template has no Level");
    engine::DestroyNow(object);
    return;
  }
  _currentLevel = level;
  level->Index = _currentLevelIndex;

  const int32_t n = _currentStageRunsCompleted;
  // Runs 0 to 4 of a stage are normal and n = 5 brings the boss. A lost boss run does not raise n,
  // so the boss returns until beaten; a win makes n 6, and the next boss comes at 10.
  bool boss = n != 0 && n % 5 == 0;
  if (boss && BossPrefabs.empty()) {
    GameLog::Error("No boss templates; the boss level is played as a normal level");
    boss = false;
  }
  // Once the templates have been used in order, the boss is drawn at random. The draw is kept in
  // the member, so a retry after a loss meets the same boss. With three templates, index 3 might
  // draw 1, and beating that one moves on to 2.
  if (boss && _currentBossPrefabIndex >= static_cast<int32_t>(BossPrefabs.size()))
    _currentBossPrefabIndex = engine::Random::Range(0, static_cast<int>(BossPrefabs.size()));
  if (boss && !BossPrefabs[static_cast<std::size_t>(_currentBossPrefabIndex)]) {
    GameLog::Error(fmt::format("Boss template {0} is missing; the boss level is played as a normal level",
                               _currentBossPrefabIndex));
    boss = false;
  }
  // Set after the fallbacks above, so a level without a usable boss template counts as normal
  // everywhere else, including in the run counting.
  level->IsBossLevel = boss;

  FinishLogic::Finish* finish = level->Finish.Get();
  if (finish) {
    if (boss) {
      if (auto* s = finish->StageFinish.Get()) s->SetActive(false);
      SpawnBoss(*level);
      _wasCurrentLevelTargetShown = false;
    } else {
      if (auto* s = finish->StageFinish.Get()) s->SetActive(true);
      // All three are switched off first, so whatever the template had active, at most one stage
      // weapon is visible.
      for (auto* w : {finish->OneHandedAxesStageWeapon.Get(), finish->TwoHandedSwordsStageWeapon.Get(),
                      finish->BowsStageWeapon.Get()})
        if (w) w->SetActive(false);
      engine::SceneObject* shown = nullptr;
      // The weapon shown belongs to the stage after the current one, as the lure to move on; Bows
      // shows the axes, as OneHandedSwords does.
      switch (_currentStage) {
        case LevelStages::OneHandedSwords: shown = finish->OneHandedAxesStageWeapon.Get(); break;
        case LevelStages::OneHandedAxes: shown = finish->TwoHandedSwordsStageWeapon.Get(); break;
        case LevelStages::TwoHandedSwords: shown = finish->BowsStageWeapon.Get(); break;
        case LevelStages::Bows: shown = finish->OneHandedAxesStageWeapon.Get(); break;
        default:
          GameLog::Error(fmt::format("Stage {0} is out of range; showing the first stage weapon",
                                     static_cast<int>(_currentStage)));
          shown = finish->OneHandedAxesStageWeapon.Get();
          break;
      }
      if (shown) {
        shown->SetActive(true);
        finish->NextStageWeapon = &shown->GetTransform();
      }
    }
  } else {
    GameLog::Error("The level has no finish");
  }

  // Comes after SpawnBoss, so finish->Boss and IsBossLevel are already set when the level wires
  // itself up.
  level->Initialize(*_staticDataService, previousLevelCompleted, *this, *_saveLoadService);
  if (auto* generator = object.GetComponent<ProceduralLevelGenerator>()) {
    if (auto* table = _mergeTable.Get()) generator->Initialize(*this, *table, *level);
    else GameLog::Error("LevelManager has no merge table; the track is not laid");
  }
  if (!boss && finish) finish->InitTopScorePointer();

  // After a win the record of the last fight is wiped, so a new boss starts whole. After a loss or
  // a restart, a boss level resumes the recorded fight instead.
  if (previousLevelCompleted) {
    _currentLevelBossHealth = 0;
    _currentLevelInitialBossHealth = 0;
    _saveLoadService->LevelManagerData().DestroyedPartIds.clear();
  } else if (boss) {
    RestoreBossFight(*level);
  }
  OnLevelIndexLoaded.Raise(_currentLevelIndex);
}

// Puts a boss back where the saved fight stopped: destroyed parts first, then the full health,
// then the remaining health. With 200 initial and 80 left, the boss stands at 80 of 200. Does
// nothing when the level has no boss.
void LevelManager::RestoreBossFight(Level& level) {
  auto* boss = level.Finish ? level.Finish->Boss.Get() : nullptr;
  if (!boss) return;
  const Data::LevelManagerData& record = _saveLoadService->LevelManagerData();
  boss->RestoreDestroyedParts(&record.DestroyedPartIds);
  // Zero means that no initial health is held in memory; the saved record is asked instead.
  const int32_t initial = _currentLevelInitialBossHealth != 0
                              ? _currentLevelInitialBossHealth
                              : ClampedHealth(record.CurrentLevelInitialBossHealth, MaxBossHealth,
                                              "CurrentLevelInitialBossHealth");
  boss->InitialHealth = initial;
  boss->SetInitialHealth();
  // Has to come last, because the limit is the boss's own InitialHealth after SetInitialHealth; a
  // saved 900 on a boss of 200 becomes 200.
  boss->SetHealth(ClampedHealth(record.CurrentLevelBossHealth, boss->InitialHealth, "CurrentLevelBossHealth"));
}

void LevelManager::StartCurrentLevel() {
  // Raised before the level itself starts, so this event comes ahead of what StartLevel does.
  OnLevelStarted.Raise(this);
  if (auto* level = _currentLevel.Get()) level->StartLevel();
  _wasCurrentLevelTargetShown = true;
}

void LevelManager::SpawnBoss(Level& level) {
  auto* finish = level.Finish.Get();
  const auto index = static_cast<std::size_t>(_currentBossPrefabIndex);
  // Checks the index again, so a call with no finish or no template leaves the level without a
  // boss.
  if (!finish || index >= BossPrefabs.size() || !BossPrefabs[index]) return;
  const engine::ObjectTemplate& prefab = *BossPrefabs[index];
  const glm::vec3 at = finish->BossSpawnPoint ? finish->BossSpawnPoint->Position() : finish->GetTransform().Position();
  // The boss becomes a child of the finish and keeps the rotation authored in its template.
  // Without a spawn point it stands at the finish itself.
  auto& object = engine::Instantiate(prefab, at, prefab.Root().GetTransform().LocalRotation(), &finish->GetTransform());
  finish->Boss = object.GetComponent<FinishLogic::Boss>();
}

// Builds the record as it should read if the game closed now, without touching the members. If
// level 7 has just been won and the panel is still up, the record says 7 while the member still
// says 6. A pending loss changes nothing further, since OnLevelFinished has already counted the
// run.
Data::LevelManagerData LevelManager::ProgressToSave() const {
  Data::LevelManagerData p;
  p.RunsCompleted = _runsCompleted;
  p.CurrentStageRunsCompleted = _currentStageRunsCompleted;
  p.LastCompletedLevelIndex = _lastCompletedLevelIndex;
  p.CurrentLevelBossHealth = _currentLevelBossHealth;
  p.CurrentBossPrefabIndex = _currentBossPrefabIndex;
  p.CurrentLevelInitialBossHealth = _currentLevelInitialBossHealth;
  p.CurrentStage = _currentStage;
  p.WasCurrentLevelTargetShown = _wasCurrentLevelTargetShown;
  const Level* level = _currentLevel.Get();
  // A pending stage switch is not projected: it reaches the file only with its resets (SwitchStage).
  if (!_outcomePending || !level) return p;
  if (level->IsCompleted()) {
    p.LastCompletedLevelIndex = _currentLevelIndex;
    if (level->IsBossLevel) p.CurrentBossPrefabIndex = Increment(_currentBossPrefabIndex);
    p.CurrentLevelBossHealth = 0;
    p.CurrentLevelInitialBossHealth = 0;
  }
  return p;
}

void LevelManager::SaveCurrentLevelProgress() {
  if (!_saveLoadService) return;
  Data::LevelManagerData& record = _saveLoadService->LevelManagerData();
  const Level* level = _currentLevel.Get();
  if (level && level->IsBossLevel && level->Finish)
    if (const auto* boss = level->Finish->Boss.Get()) {
      // Health and destroyed parts are read from the living boss at save time, so a fight left
      // halfway can be resumed.
      _currentLevelBossHealth = boss->Health;
      record.DestroyedPartIds = boss->CollectDestroyedPartIds();
    }
  // A won fight leaves nothing to restore, so the parts just collected are dropped again, matching
  // the zero health from ProgressToSave.
  if (_outcomePending && level && level->IsCompleted()) record.DestroyedPartIds.clear();
  _saveLoadService->SaveLevelManagerData(ProgressToSave());
}

void LevelManager::OnLevelFinished() {
  _runsCompleted = Increment(_runsCompleted);
  const Level* level = _currentLevel.Get();
  // Counts towards the next boss, whether the run was won or lost. A lost boss run is the
  // exception, which keeps the count on a boss level.
  if (!level || !level->IsBossLevel || level->IsCompleted())
    _currentStageRunsCompleted = Increment(_currentStageRunsCompleted);
  _outcomePending = true;
}

void LevelManager::SwitchStage() {
  _wasCurrentLevelTargetShown = false;
  // The new stage begins its own count, so its first boss comes after five runs.
  _currentStageRunsCompleted = 0;
  _currentStage = NextStage(_currentStage);
  if (_saveLoadService) {
    auto& finishRecord = _saveLoadService->FinishRecordData();
    finishRecord.RecordRow = -1;
    _saveLoadService->SaveFinishRecordData(finishRecord);
  }
  if (auto* table = _mergeTable.Get()) table->ResetTable();
  // Clearing the request makes the switch happen once, even if another save follows before the
  // next level loads.
  _loadNextStage = false;
}

void LevelManager::SaveProgressWithStageSwitch() {
  const auto save = [this] {
    // The switch goes first, so the save below already writes the new stage with zero runs.
    if (_loadNextStage) SwitchStage();
    SaveCurrentLevelProgress();
  };
  // The new stage, its best row and its table (with the coins it starts with) reach the files
  // together: a crash leaves the old stage with its table or the new one with its resets.
  if (_saveLoadService && _loadNextStage) _saveLoadService->SaveTogether(save);
  else save();
}

// Can be called at any point of a run. With a finished run waiting it saves the outcome and any
// stage switch; during a run it saves the state as it is and leaves the stage alone, even if a
// switch was requested.
void LevelManager::SaveOnTheWayOut() {
  if (_outcomePending) SaveProgressWithStageSwitch();
  else SaveCurrentLevelProgress();
}

void LevelManager::OnLevelFinishPanelHidden(Level* finishedLevel) {
  if (!finishedLevel) finishedLevel = _currentLevel.Get();
  // The run's outcome goes into this save already.
  SaveProgressWithStageSwitch();
  // Cleared after the save and before the members change. Were it still set once they have moved,
  // a later save would project the win a second time and take the boss index from 2 to 4 instead
  // of 3.
  _outcomePending = false;
  const bool completed = finishedLevel && finishedLevel->IsCompleted();
  if (completed) {
    _lastCompletedLevelIndex = _currentLevelIndex;
    if (finishedLevel->IsBossLevel) _currentBossPrefabIndex = Increment(_currentBossPrefabIndex);
  }
  // Entered last, when the members hold the new progress that LoadNextLevel builds on. Without a
  // state machine the progress is still saved.
  if (_gameStateMachine)
    _gameStateMachine->Enter<Infrastructure::StateManagement::States::MenuState>(completed, true).Forget();
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
