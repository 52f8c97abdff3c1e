#pragma once
// A booted game with a level manager made from its template, as the world factory will build it,
// and the events that end a run.
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::track {

using Stage = LevelLogic::LevelStages;

class Progression : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
    saveLoad = &game.Container().Resolve<_1CodeBase::Services::SaveLoad::SaveLoadService>();
  }
  // Builds the level manager from the saved progress, as at a start of the game.
  LevelLogic::LevelManager& Build() {
    if (manager) engine::DestroyNow(manager->Object());
    auto& object = engine::Instantiate(LevelManagerTemplate());
    manager = object.GetComponent<LevelLogic::LevelManager>();
    if (!table) table = &engine::SceneObject::Create("MergeTable").AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
    manager->Construct(*saveLoad, game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>(),
                       *table, game.Container().Resolve<_1CodeBase::StaticData::StaticDataService>());
    return *manager;
  }
  LevelLogic::Level& Level() const { return *manager->CurrentLevel(); }
  _1CodeBase::GameLogic::FinishLogic::Boss* CurrentBoss() const { return Level().Finish->Boss.Get(); }

  // Loads and starts the next run.
  void Play(bool previousCompleted) {
    manager->LoadNextLevel(previousCompleted);
    manager->StartCurrentLevel();
    game.Step();
  }
  void EnterFinish() { _1CodeBase::GameLogic::FinishLogic::Finish::OnFinishEntered.Raise(Level().Finish.Get()); }
  void CrowdDies() { _1CodeBase::GameLogic::PlayerLogic::Player::OnPlayerDeath.Raise(); }
  void KillBoss() { CurrentBoss()->ReceiveHit(CurrentBoss()->Health); }
  void VolleyEnds() { _1CodeBase::GameLogic::PlayerLogic::Player::OnBossAttackFinish.Raise(); }
  void EnterStageWeapon() { _1CodeBase::GameLogic::FinishLogic::NextStageWeapon::OnNextStageWeaponEntered.Raise(); }
  // The end-of-run screen hides; the menu then loads the next run.
  bool HidePanel() {
    const bool completed = Level().IsCompleted();
    LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Raise(&Level());
    return completed;
  }

  GameHarness game;
  _1CodeBase::Services::SaveLoad::SaveLoadService* saveLoad = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* table = nullptr;
};

}  // namespace forgerun::testing::track
