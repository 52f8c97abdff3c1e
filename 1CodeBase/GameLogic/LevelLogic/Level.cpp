/*
 * Runs one level from setup to its end report. Initialize subscribes to the events that can end
 * it, which differ between boss and ordinary levels, and StartLevel announces and reports the
 * start. The ways to end the level meet in OnLevelFinish, which does its work once. The win is
 * recorded separately, by crossing the finish or by the boss's death, and should be settled before
 * OnLevelFinish reads it.
 */
#include "1CodeBase/GameLogic/LevelLogic/Level.h"

#include <fmt/format.h>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "publisher-sdk/ZPManager.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {
using GameLog = Services::Log::Log;
using engine::platform::ProgressionStatus;

// Uses the raw index, so index 0 is reported as Level_0 although LevelFinishUI shows it as level
// 1.
std::string ProgressionName(int32_t index) { return fmt::format("Level_{0}", index); }
}  // namespace

void Level::Initialize(Services::StaticData::IStaticDataService& staticDataService, bool previousLevelCompleted,
                       LevelManager& levelManager, Services::SaveLoad::ISaveLoadService& saveLoadService) {
  auto* finish = Finish.Get();
  if (finish) finish->IsBossLevel = IsBossLevel;
  if (IsBossLevel) {
    _boss = finish ? finish->Boss.Get() : nullptr;
    _bossAttackFinish = PlayerLogic::Player::OnBossAttackFinish.Subscribe([this] { OnLevelFinish(); });
    if (auto* boss = _boss.Get()) _bossDeath = boss->OnBossDeath.Subscribe([this] { OnBossDeath(); });
  } else {
    _stageCompleted = FinishLogic::NextStageWeapon::OnNextStageWeaponEntered.Subscribe([this] { OnStageCompleted(); });
    if (finish) finish->Initialize(staticDataService, levelManager, saveLoadService);
  }
  _playerDeath = PlayerLogic::Player::OnPlayerDeath.Subscribe([this] { OnLevelFinish(); });
  _onFinishEnteredHandler = FinishLogic::Finish::OnFinishEntered.Subscribe([this](FinishLogic::Finish*) { OnFinishEntered(); });
  _reward = Object().GetComponent<LevelReward>();
  if (auto* reward = _reward.Get()) reward->Initialize(levelManager, *this);
  if (IsProceduralLevel)
    if (auto* generator = Object().GetComponent<ProceduralLevelGenerator>())
      generator->LastLevelWasCompleted = previousLevelCompleted;
  // Raised last, so subscribers find the finish, the reward and the subscriptions already set up.
  OnLevelInitialized.Raise(this);
  GameLog::Info("Level initialized");
}

void Level::StartLevel() {
  OnLevelStarted.Raise(this);
  if (auto* sdk = Stellkit::ZPManager::instance()) sdk->OnGameStarted(Index);
  engine::platform::ProgressionAnalytics().NewProgressionEvent(ProgressionStatus::Start, ProgressionName(Index));
  GameLog::Info(fmt::format("LevelIndex started: {0}", Index));
}

void Level::OnDestroyed() {
  _bossAttackFinish.Reset();
  _stageCompleted.Reset();
  _playerDeath.Reset();
  _onFinishEnteredHandler.Reset();
  // OnLevelFinish leaves this subscription in place, so a boss that did not die is let go here.
  _bossDeath.Reset();
}

void Level::OnFinishEntered() {
  if (auto* o = _obstacles.Get()) o->SetActive(false);
  if (auto* e = _enemies.Get()) e->SetActive(false);
  // On a boss level, reaching the finish is not yet a win; OnBossDeath records that.
  if (!IsBossLevel) _isCompleted = true;
}

void Level::OnStageCompleted() {
  // Set before OnLevelFinish, because LevelFinishUI picks its stage text and delay from this flag
  // during the raise.
  CompletedStage = true;
  OnLevelFinish();
}

// Records the win without ending the level; the end comes when Player::OnBossAttackFinish is
// raised.
void Level::OnBossDeath() {
  _isCompleted = true;
  _bossDeath.Reset();
}

void Level::OnLevelFinish() {
  // The handlers are removed below; a second end in the same raise must not report twice.
  if (_finished) return;
  _finished = true;
  // Subscribers read the result during this raise, so _isCompleted and CompletedStage must have
  // their final values by now.
  OnLevelFinished.Raise(this);
  _bossAttackFinish.Reset();
  _stageCompleted.Reset();
  _playerDeath.Reset();
  _onFinishEnteredHandler.Reset();
  // A player who dies after crossing the finish of an ordinary level is still reported as
  // completed, because _isCompleted was set at the crossing.
  GameLog::Info(fmt::format("{0}: {1}", IsCompleted() ? "Level completed" : "Level failed", Index));
  if (auto* sdk = Stellkit::ZPManager::instance()) sdk->OnGameFinished(IsCompleted());
  engine::platform::ProgressionAnalytics().NewProgressionEvent(
      IsCompleted() ? ProgressionStatus::Complete : ProgressionStatus::Fail, ProgressionName(Index));
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
