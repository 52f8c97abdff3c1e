/*
 * Checks the finish area of a level: prism rows, shields, coins, the record pointer and the
 * triggers the crowd runs through. The fixture makes a level manager with a chosen stage, puts a
 * record row into the save data and initializes the finish of a fresh level from both. The tests
 * then hit prisms and shields directly or move physics bodies through the triggers, and watch
 * events, positions and the saved record. Rows are numbered through the whole finish: the prisms
 * take 0 to 9 and the shields follow.
 */
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/StaticData/StaticDataService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::track {
namespace {

using namespace _1CodeBase::GameLogic::FinishLogic;
using Stage = LevelLogic::LevelStages;

class FinishSetUp : public ::testing::Test {
 protected:
  // The stage and the record must be in place before Initialize and InitTopScorePointer run, since
  // both are handed over there. A saved row of -1 stands for no record yet. Each call makes a new
  // manager and level and overwrites the level member, so a test that calls it in a loop has to
  // destroy the old level itself.
  Finish& Make(Stage stage = Stage::OneHandedSwords, int savedRow = -1) {
    auto& managerObject = engine::SceneObject::Create("LevelManager");
    auto& manager = managerObject.AddComponent<LevelLogic::LevelManager>();
    manager.SetCurrentStage(stage);
    saveLoad.FinishRecordData().RecordRow = savedRow;
    level = &engine::Instantiate(LevelTemplate());
    auto& finish = *level->GetComponent<LevelLogic::Level>()->Finish;
    finish.Initialize(staticData, manager, saveLoad);
    finish.InitTopScorePointer();
    return finish;
  }
  GameHarness game;
  _1CodeBase::StaticData::StaticDataService staticData;
  _1CodeBase::Services::SaveLoad::SaveLoadService saveLoad;
  engine::SceneObject* level = nullptr;
};

TEST_F(FinishSetUp, PrismsTakeTheirRowsHealthAndCoinsFromTheConfiguration) {
  auto& finish = Make();
  ASSERT_EQ(finish._prisms.size(), 30u);
  const auto* config = staticData.FinishConfig();
  for (std::size_t i = 0; i < 30; ++i) {
    auto& prism = *finish._prisms[i];
    // Three prisms share a row, so indexes 0 to 2 are row 0 and index 29 is row 9.
    EXPECT_EQ(prism.Row, static_cast<int>(i / 3));
    EXPECT_EQ(prism.Health(), config->RowsHealth[i / 3]);
    EXPECT_EQ(prism.FinishCoins->Amount, config->RowsCoins[i / 3]);
    EXPECT_EQ(prism._health->GetText(), std::to_string(config->RowsHealth[i / 3]));
  }
  EXPECT_EQ(finish._prisms[29]->Row, 9);
}

TEST_F(FinishSetUp, ShieldsAreAsStrongAsTheStageSays) {
  // Stage 7 lies beyond the other cases and gets the same strengths as stage 0, so an unknown
  // stage falls back to the first.
  struct Case {
    int stage;
    int health[3];
  } cases[] = {{0, {100, 200, 500}}, {1, {200, 400, 1000}}, {2, {300, 600, 10000}}, {3, {400, 800, 3000}},
               {7, {100, 200, 500}}};
  for (const Case& c : cases) {
    auto& finish = Make(static_cast<Stage>(c.stage));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(finish.Shields[i]->Health(), c.health[i]) << c.stage;
      EXPECT_EQ(finish.Shields[i]->ShieldIndex(), i);
    }
    // Removes this case's level at once, so the next Make does not put a second one on top of it.
    engine::DestroyNow(*level);
  }
}

TEST_F(FinishSetUp, CoinsOpenWhenTheirPrismBreaksAndTheLastRowClearsTheFirstRows) {
  auto& finish = Make();
  // Index 28 is in row 28 / 3 = 9, the last one. Breaking any single prism there must hide the
  // holder of the first rows.
  auto& prism = *finish._prisms[28];
  auto& coins = *prism.FinishCoins;
  int collected = 0;
  auto sub = FinishCoins::OnFinishCoinsCollected.Subscribe([&](FinishCoins*) { ++collected; });
  // Collecting before the prism is broken counts for nothing and does not use the coins up: they
  // still pay out once below, and the second of the two later calls is ignored.
  coins.OnCollected();
  EXPECT_EQ(collected, 0);
  prism.ReceiveHit(prism.Health());
  EXPECT_FALSE(prism.PrismModel->ActiveSelf());
  EXPECT_FALSE(finish._rows0to7prismsHolder->ActiveSelf());
  coins.OnCollected();
  coins.OnCollected();
  EXPECT_EQ(collected, 1);
}

TEST_F(FinishSetUp, ThePointerMarksTheBestRowAndSavesOnlyABetterOne) {
  auto& finish = Make(Stage::OneHandedSwords, 11);
  game.StepSeconds(0.5);
  auto& pointer = finish._topScorePointer->GetTransform();
  // Row 11 is Shields[1], because the ten prism rows come first and Shields[0] is row 10.
  EXPECT_NEAR(pointer.Position().z, finish.Shields[1]->GetTransform().Position().z, 1e-3f);
  // Rows not above the record change nothing.
  finish._prisms[3]->ReceiveHit(1000);
  game.StepSeconds(0.5);
  EXPECT_NEAR(pointer.Position().z, finish.Shields[1]->GetTransform().Position().z, 1e-3f);
  // The record of 11 was put straight into memory, so a load that succeeded here would mean a
  // lower row had been written. The prism just hit is index 3, which is row 1.
  EXPECT_FALSE(saveLoad.LoadFinishRecordData());  // nothing was written
  finish.Shields[2]->ReceiveHit(100000);
  game.StepSeconds(0.5);
  EXPECT_NEAR(pointer.Position().z, finish.Shields[2]->GetTransform().Position().z, 1e-3f);
  ASSERT_TRUE(saveLoad.LoadFinishRecordData());
  // The load has just refilled the record from storage, so 12 is the written value: row 10 plus
  // shield index 2.
  EXPECT_EQ(saveLoad.FinishRecordData().RecordRow, 12);
}

// Triggers react to the crowd's layer only; the finish once per run, the shields every time.
TEST_F(FinishSetUp, TriggersFireForTheCrowd) {
  auto& finish = Make();
  int entered = 0, shields = 0, weapon = 0;
  auto a = Finish::OnFinishEntered.Subscribe([&](Finish*) { ++entered; });
  auto b = ShieldsTrigger::OnShieldsTriggerEntered.Subscribe([&] { ++shields; });
  auto c = NextStageWeapon::OnNextStageWeaponEntered.Subscribe([&] { ++weapon; });
  // Makes a kinematic trigger body on the given layer, so it moves only when the test moves it.
  auto body = [&](int layer, glm::vec3 at) -> engine::SceneObject& {
    auto& o = engine::SceneObject::Create("Body");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetIsTrigger(true);
    o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    return o;
  };
  const int crowd = engine::Layers::NameToLayer("Crowd");
  const glm::vec3 at = finish.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  body(0, at);
  game.Step(3);
  EXPECT_EQ(entered, 0);
  // Two crowd bodies arrive together and must count as one entry.
  body(crowd, at);
  body(crowd, at);
  game.Step(3);
  EXPECT_EQ(entered, 1);
  LevelLogic::Level::OnLevelStarted.Raise(nullptr);
  // The level start has armed the finish again. The earlier bodies still stand inside it, so this
  // one begins 20 units away and is moved in afterwards to make a fresh entry.
  auto& late = body(crowd, at + glm::vec3(0.0f, 0.0f, 20.0f));
  game.Step(3);
  late.GetTransform().SetPosition(at);
  game.Step(3);
  EXPECT_EQ(entered, 2);
  auto& runner = body(crowd, finish.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 46.0f));
  game.Step(3);
  // Moves the runner out of the shields trigger and back in, with steps between so that the exit
  // and the new entry are both noticed. With its first appearance there that makes two entries.
  runner.GetTransform().Translate({0.0f, 0.0f, -10.0f});
  game.Step(3);
  runner.GetTransform().Translate({0.0f, 0.0f, 10.0f});
  game.Step(3);
  EXPECT_EQ(shields, 2);
  // The level manager shows one stage weapon; the weapon fires only the first time.
  finish.TwoHandedSwordsStageWeapon->SetActive(false);
  finish.BowsStageWeapon->SetActive(false);
  runner.GetTransform().SetPosition(finish.OneHandedAxesStageWeapon->GetTransform().Position() + glm::vec3(0, 1, 0));
  game.Step(3);
  // The same way out and back as at the shields, yet here the second entry must not count.
  runner.GetTransform().Translate({0.0f, 0.0f, -10.0f});
  game.Step(3);
  runner.GetTransform().Translate({0.0f, 0.0f, 10.0f});
  game.Step(3);
  EXPECT_EQ(weapon, 1);
}

}  // namespace
}  // namespace forgerun::testing::track
