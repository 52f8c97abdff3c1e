// Whole runs on generated levels: the booted game's level manager lays the level from its
// template with the seeded random, and the real crowd runs it from the start to the finish.
#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Player/PlayerTemplates.h"
#include "engine/random/Random.h"
#include "engine//assets/AssetCatalogue.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraDirector.h"
#include "engine/input/Devices.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerFeed.h"
#include "game/crowd/CrowdTestSupport.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::run {
namespace {

using namespace _1CodeBase::GameLogic;
using _1CodeBase::Services::SaveLoad::SaveLoadService;
using engine::platform::ProgressionStatus;

class GeneratedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Physics::ResetSettings();
    Assets::PhysicsLayers::Register();  // the reset forgot the game's layers
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    // This test wires its own world: the booted game's own is held back at its first screen's load.
    engine::AssetCatalogue::Instance().SetLatency("Level_Canvas", 1 << 30);
    game.Boot();
    ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
    saveLoad = &game.Container().Resolve<SaveLoadService>();
    staticData = &game.Container().Resolve<_1CodeBase::StaticData::StaticDataService>();
  }
  void TearDown() override {
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    engine::Physics::ResetSettings();
  }

  // The saved progress, a merge table with a forged sword, the level manager from its template,
  // and the player from its template, wired as the game world wires them.
  void Build(int runsCompleted, int stageRunsCompleted) {
    auto& d = saveLoad->LevelManagerData();
    d = {};
    d.RunsCompleted = runsCompleted;
    d.CurrentStageRunsCompleted = stageRunsCompleted;
    d.LastCompletedLevelIndex = runsCompleted - 1;
    d.WasCurrentLevelTargetShown = true;

    // Blade 2, holder 1, handle 3 in the sword slots of the saved table.
    auto& swords = saveLoad->MergeTableData();
    swords = {};
    swords.SwordLevels = {2, 1, 3};
    swords.SwordSlotIndexes = {0, 1, 2};
    auto* tableTemplate = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::MergeTablePath));
    ASSERT_NE(tableTemplate, nullptr);
    wallet = std::make_unique<PlayerLogic::Wallet>(*saveLoad);
    factory.wallet = wallet.get();
    table = engine::Instantiate(*tableTemplate).GetComponent<MergeTableLogic::MergeTable>();
    factory.table = table;
    table->Construct(*wallet, *saveLoad, *staticData, factory);
    table->Initialize();
    ASSERT_EQ(table->CurrentDamage(), 2 * Assets::Player::SwordStats::DamagePerBlade +
                                          1 * Assets::Player::SwordStats::DamagePerHolder + 1);

    manager = engine::Instantiate(track::LevelManagerTemplate()).GetComponent<LevelLogic::LevelManager>();
    manager->Construct(*saveLoad, game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>(),
                       *table, *staticData);
    factory.levelManager = manager;

    auto& input = game.Container().Resolve<_1CodeBase::Services::Input::IInputService>();
    engine::InstantiateOptions options;
    options.position = staticData->PlayerConfig()->InitialPlayerPosition;
    options.beforeWake = [&](engine::SceneObject& o) { o.GetComponent<PlayerLogic::PlayerMovement>()->Construct(input); };
    auto& playerObject = engine::Instantiate(*Assets::Player::PlayerTemplate(), options);
    player = playerObject.GetComponent<PlayerLogic::Player>();
    crowd = playerObject.GetComponent<PlayerLogic::PlayerWeapons>();
    player->Construct(nullptr, staticData, &factory, table, nullptr);

    // The layout depends only on this seed, not on what the boot drew before.
    engine::Random::InitState(1);
    manager->LoadNextLevel(true);
    level = manager->CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Every gate the generator placed reports the swords that touch it.
    for (auto* gate : level->Object().FindChild("GatesHolder")->FindComponentsInChildren<Gates::IGate>(true))
      subscriptions.push_back(gate->OnEntered().Subscribe([this](Gates::IGate*) { ++gateContacts; }));
  }

  // Where a player would steer: through the better gate of the next gate ahead.
  float SteerX() const {
    const float z = player->GetTransform().Position().z;
    const engine::SceneObject* next = nullptr;
    for (auto& g : level->Object().FindChild("GatesHolder")->Children()) {
      const float gz = g->GetTransform().Position().z;
      if (gz > z - 3.0f && (!next || gz < next->GetTransform().Position().z)) next = g.get();
    }
    if (!next) return 0.0f;
    auto* pair = next->GetComponent<Gates::GatePair>();
    if (!pair || !pair->LeftGate || !pair->RightGate) return next->GetTransform().Position().x;
    auto better = [](const engine::SceneObject& gate) {
      auto* op = gate.GetComponent<Gates::IOperationGate>();
      return !op || op->OperationType() == Gates::OperationTypes::Add ||
             op->OperationType() == Gates::OperationTypes::Multiply;
    };
    return (better(*pair->LeftGate) ? pair->LeftGate : pair->RightGate)->GetTransform().Position().x;
  }

  // The standing part nearest the middle of what is left of the boss.
  glm::vec3 BossCentre() const {
    std::vector<glm::vec3> standing;
    for (auto& part : level->Finish->Boss->_destructibleParts)
      if (part && !part->IsDestroyed) standing.push_back(part->GetTransform().Position());
    if (standing.empty()) return level->Finish->Boss->GetTransform().Position();
    glm::vec3 middle(0.0f);
    for (const auto& p : standing) middle += p;
    middle /= static_cast<float>(standing.size());
    return *std::min_element(standing.begin(), standing.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return glm::distance(a, middle) < glm::distance(b, middle);
    });
  }
  // The screen point whose crosshair lies on the camera's line to `target`: the crosshair stands
  // 7 above and 20 ahead of the player, at the height and side of the touch seen 40 deep.
  glm::vec2 AimAt(glm::vec3 target) const {
    auto* camera = engine::Camera::Main();
    const glm::vec3 o = camera->GetTransform().Position();
    const glm::vec3 p = player->GetTransform().Position();
    const glm::vec3 onLine = o + (target - o) * ((p.z + 20.0f - o.z) / (target.z - o.z));
    const glm::vec3 screen = camera->WorldToScreen({onLine.x - p.x, onLine.y - p.y - 7.0f, o.z + 40.0f});
    return {screen.x, screen.y};
  }

  // The run starts; the finger stays down and steers the crowd through the gates until the run ends.
  void PlayToTheEnd(int maxFrames) {
    subscriptions.push_back(FinishLogic::Finish::OnFinishEntered.Subscribe([this](FinishLogic::Finish*) {
      finishEntered = true;
      swordsAtFinish = static_cast<int>(crowd->Weapons.size());
    }));
    subscriptions.push_back(LevelLogic::Level::OnLevelFinished.Subscribe([this](LevelLogic::Level*) { ended = true; }));
    subscriptions.push_back(Collectables::CoinsPickup::OnCoinsPickupCollected.Subscribe(
        [this](Collectables::CoinsPickup&) { ++coins; }));
    subscriptions.push_back(MapElements::Sliceable::OnSliced.Subscribe([this](MapElements::Sliceable&) { ++sliced; }));
    subscriptions.push_back(PlayerLogic::PlayerWeapons::OnSwordCountChange.Subscribe([this](PlayerLogic::PlayerWeapons& w) {
      mostSwords = std::max(mostSwords, static_cast<int>(w.Weapons.size()));
    }));
    manager->StartCurrentLevel();
    game.Step();
    ASSERT_FALSE(crowd->Weapons.empty());
    EXPECT_EQ(crowd->WeaponScripts.front()->Damage, table->CurrentDamage()) << "the table shows the run's sword";
    constexpr glm::vec2 kFinger{540, 900};
    engine::input::Devices::Press(engine::input::PointerDevice::Touchscreen, kFinger);
    const float sensitivity = player->PlayerMovement->_sensitivity;
    game.StepUntil(
        [&] {
          if (!finishEntered) {
            engine::input::Devices::Move(engine::input::PointerDevice::Touchscreen,
                                         {kFinger.x + SteerX() / sensitivity, kFinger.y});
          } else if (level->IsBossLevel) {
            // At the boss the finger keeps aiming at the middle of what is left of it, seen from
            // behind the crowd.
            // The aim is scripted from straight behind the crowd: the scene's camera is held there,
            // out of its director's hands.
            if (!aimedSub.Active()) {
              auto* camera = engine::Camera::Main();
              if (!camera) {
                auto& object = engine::SceneObject::Create("Main Camera");
                object.SetTag(engine::Camera::kMainCameraTag);
                camera = &object.AddComponent<engine::Camera>();
              }
              if (auto* director = camera->GetComponent<engine::CameraDirector>()) director->SetEnabled(false);
              camera->SetFieldOfView(60.0f);
              camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
              camera->GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(0, 5, -10));
              aimedSub = player->FinishCrosshair->OnBossAimed.Subscribe([this](engine::SceneObject&) { aimed = true; });
            }
            engine::input::Devices::Move(engine::input::PointerDevice::Touchscreen, AimAt(BossCentre()));
          }
          return ended;
        },
        maxFrames);
  }

  GameHarness game;
  SaveLoadService* saveLoad = nullptr;
  _1CodeBase::StaticData::StaticDataService* staticData = nullptr;
  crowd_test::FakeGameFactory factory;
  std::unique_ptr<PlayerLogic::Wallet> wallet;
  MergeTableLogic::MergeTable* table = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
  LevelLogic::Level* level = nullptr;
  PlayerLogic::Player* player = nullptr;
  PlayerLogic::PlayerWeapons* crowd = nullptr;
  std::vector<engine::Subscription> subscriptions;
  int gateContacts = 0, coins = 0, sliced = 0, mostSwords = 0, swordsAtFinish = 0;
  bool finishEntered = false, ended = false, aimed = false;
  engine::Subscription aimedSub;
};

TEST_F(GeneratedRun, TheCrowdRunsALaidLevelThroughItsElementsToAWonFinish) {
  Build(6, 1);
  ASSERT_FALSE(level->IsBossLevel);
  // The floor is no trigger, or every sword would touch it all the way.
  for (auto* c : level->Object().FindChild("Platform")->FindComponentsInChildren<engine::Collider>(true))
    EXPECT_FALSE(c->IsTrigger());
  PlayToTheEnd(60 * 90);
  EXPECT_GT(gateContacts, 0);
  EXPECT_GT(mostSwords, 1) << "the gates grew the crowd";
  EXPECT_GT(coins + sliced, 0);
  EXPECT_TRUE(finishEntered);
  EXPECT_GT(swordsAtFinish, 0);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(level->IsCompleted());
  ASSERT_FALSE(game.Analytics().events.empty());
  EXPECT_EQ(game.Analytics().events.back().status, ProgressionStatus::Complete);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST_F(GeneratedRun, OnABossLevelTheVolleyHitsTheRealBoss) {
  Build(6, 5);
  ASSERT_TRUE(level->IsBossLevel);
  auto* boss = level->Finish->Boss.Get();
  ASSERT_NE(boss, nullptr);
  int hits = 0;
  auto hitSub = boss->OnBossHit.Subscribe([&] { ++hits; });
  bool volleyEnded = false;
  auto volleySub = PlayerLogic::Player::OnBossAttackFinish.Subscribe([&] { volleyEnded = true; });
  PlayToTheEnd(60 * 90);
  EXPECT_TRUE(finishEntered);
  EXPECT_TRUE(volleyEnded);
  ASSERT_TRUE(ended);
  // Scaled by the table's sword damage when the run started.
  EXPECT_EQ(manager->CurrentLevelInitialBossHealth(),
            FinishLogic::BossHealthScaler::GetInitialHp(table->CurrentDamage(), 50));
  EXPECT_LT(boss->Health, boss->InitialHealth) << "swords reached the boss's parts";
  EXPECT_GT(hits + (boss->IsAlive ? 0 : 1), 0);
  // A part knocked off falls and goes.
  int partsHit = 0;
  for (auto& part : boss->_destructibleParts)
    if (!part || part->IsDestroyed || part->Health < boss->HealthPerPart()) ++partsHit;
  EXPECT_GT(partsHit, 0);
  EXPECT_TRUE(aimed);
  EXPECT_EQ(level->IsCompleted(), !boss->IsAlive);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace forgerun::testing::run
