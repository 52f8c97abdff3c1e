#pragma once
// A booted game with a level manager made from its template, as the world factory will build it,
// and the events that end a run.
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "engine/assets/AssetCatalogue.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "game/EventAccess.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"
#include "game/MergeTableFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace forgerun::testing::track {

using Stage = LevelLogic::LevelStages;

class Progression : public ::testing::Test {
 protected:
  // The level manager hands over to a menu of its own, on this fixture's table and manager; the
  // booted game's own world is held back at its first screen's load.
  Progression() {
    machine.RegisterState(menu);
    machine.RegisterState(mergeTableState);
  }
  void SetUp() override {
    engine::AssetCatalogue::Instance().SetLatency("Level_Canvas", 1 << 30);
    game.Boot();
    ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
    saveLoad = &game.Container().Resolve<_1CodeBase::Services::SaveLoad::SaveLoadService>();
    factory.MakeBarePlayer();
  }
  // Builds the level manager from the saved progress, as at a start of the game.
  LevelLogic::LevelManager& Build() {
    if (manager) engine::DestroyNow(manager->Object());
    auto& object = engine::Instantiate(LevelManagerTemplate());
    manager = object.GetComponent<LevelLogic::LevelManager>();
    factory.levelManager = manager;
    if (!table) BuildTable();
    manager->Construct(*saveLoad, machine, *table, game.Container().Resolve<_1CodeBase::StaticData::StaticDataService>());
    return *manager;
  }
  // The merge table from its template, filled from the held record, as at a start of the game.
  void BuildTable() {
    auto* tableTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::MergeTablePath));
    ASSERT_NE(tableTemplate, nullptr);
    wallet = std::make_unique<PlayerLogic::Wallet>(*saveLoad);
    factory.wallet = wallet.get();
    table = engine::Instantiate(*tableTemplate).GetComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
    factory.table = table;
    table->Construct(*wallet, *saveLoad, game.Container().Resolve<_1CodeBase::StaticData::StaticDataService>(), factory);
    table->Initialize();
  }
  LevelLogic::Level& Level() const { return *manager->CurrentLevel(); }
  _1CodeBase::GameLogic::FinishLogic::Boss* CurrentBoss() const { return Level().Finish->Boss.Get(); }

  // Loads and starts the next run.
  void Play(bool previousCompleted) {
    manager->LoadNextLevel(previousCompleted);
    StartRun();
  }
  // Starts the run that the menu has loaded.
  void StartRun() {
    manager->StartCurrentLevel();
    game.Step();
  }
  void EnterFinish() { CrowdEnters(game, Level().Finish->Object()); }
  void CrowdDies() {
    auto& player = engine::SceneObject::Create("Player");
    player.AddComponent<_1CodeBase::GameLogic::PlayerLogic::Player>().OnDeath();
    engine::DestroyNow(player);
  }
  void KillBoss() { CurrentBoss()->ReceiveHit(CurrentBoss()->Health); }
  void VolleyEnds() { _1CodeBase::GameLogic::PlayerLogic::PlayerTestAccess::FinishBossAttack(); }
  void EnterStageWeapon() {
    CrowdEnters(game, Level().Object().FindComponentInChildren<_1CodeBase::GameLogic::FinishLogic::NextStageWeapon>()->Object());
  }
  // The end-of-run screen hides; the menu then loads the next run and moves on to the table.
  bool HidePanel() {
    const bool completed = Level().IsCompleted();
    LevelLogic::LevelFinishUITestAccess::HidePanel(&Level());
    return completed;
  }

  GameHarness game;
  _1CodeBase::Services::SaveLoad::SaveLoadService* saveLoad = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
  merge_test::FakeGameFactory factory;
  merge_test::BareScreensUIFactory ui;
  merge_test::NullLoadingPanel loadingPanel;
  _1CodeBase::Infrastructure::StateManagement::GameStateMachine machine;
  _1CodeBase::Infrastructure::StateManagement::States::MenuState menu{machine, factory, ui, loadingPanel};
  _1CodeBase::Infrastructure::StateManagement::States::MergeTableState mergeTableState{factory, ui};
  std::unique_ptr<PlayerLogic::Wallet> wallet;
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* table = nullptr;
};

}  // namespace forgerun::testing::track
