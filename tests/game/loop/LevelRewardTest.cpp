/*
 * Checks what a level pays and how the reward screen shows it. Bind puts a level and its reward on
 * one object next to a level manager, and the tests then compare the amount for various stage
 * runs, the text of the newest reward under a multiplier, and the limit of the integer range. The
 * last test feeds trigger events by hand to the pointer of the multiplier bar and watches both the
 * announced multiplier and the shape of the tile.
 */
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "Assets/Screens/LevelScreens.h"
#include "game/loop/LoopTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::loop {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;

// Plain pointers that own nothing; the components belong to their scene objects.
struct Bound {
  LevelLogic::Level* level;
  LevelLogic::LevelReward* reward;
  LevelLogic::LevelManager* manager;
};

Bound Bind(int index, int baseAmount, int stageRuns) {
  auto& object = engine::SceneObject::Create("Level");
  auto& level = object.AddComponent<LevelLogic::Level>();
  auto& reward = object.AddComponent<LevelLogic::LevelReward>();
  auto& manager = engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
  manager.SetCurrentStageRunsCompleted(stageRuns);
  level.Index = index;
  reward.BaseAmount = baseAmount;
  // Comes last, after the index, the base and the stage runs it works with are in place.
  reward.Initialize(manager, level);
  return {&level, &reward, &manager};
}

// The amount is base * (1 + stageRuns / 7) in whole numbers: 20 runs give 20 / 7 = 2, so 40 * 3 =
// 120, and run 21 lifts it to 160. Index 1 replaces the given 40 with 25.
TEST(LevelReward, GrowsByOneBaseEverySevenRunsOfTheStageAndTheSecondLevelPaysTwentyFive) {
  GameHarness game;
  struct Case {
    int index, base, stageRuns, amount;
  } cases[] = {{3, 40, 0, 40}, {3, 40, 6, 40}, {3, 40, 7, 80}, {3, 40, 20, 120}, {3, 40, 21, 160}, {1, 40, 0, 25}};
  for (const Case& c : cases) {
    auto b = Bind(c.index, c.base, c.stageRuns);
    EXPECT_EQ(b.reward->Amount(), c.amount) << c.index << "/" << c.stageRuns;
  }
  auto b = Bind(1, 40, 0);
  // Moving on to another index does not bring the 40 back, since the 25 has overwritten the field.
  b.level->Index = 2;
  b.reward->SetBaseAmount();
  EXPECT_EQ(b.reward->BaseAmount, 25) << "the second level's base stays in the field";
}

TEST(LevelReward, TheUiFollowsTheNewestRewardAndItsAmount) {
  GameHarness game;
  FakeAdsService ads;
  auto& screen = Instantiate(Assets::Screens::LevelCanvasTemplate());
  auto& ui = *screen.GetComponent<LevelLogic::LevelRewardUI>();
  ui.Construct(ads);
  Bind(3, 40, 0);
  // Seven runs double the base of 50 to 100, and the multiplier of 3 then shows 300.
  auto b = Bind(3, 50, 7);
  EXPECT_EQ(ui.Reward.Get(), b.reward);
  EXPECT_EQ(ui.AmountText->GetText(), "100");
  LevelLogic::LevelRewardMultiplier::OnMultiplierChange.Raise(3);
  EXPECT_EQ(ui.AmountText->GetText(), "300") << "the tile's coefficient times base times progress";
  ui.ClaimRewardBase();
  // The multiplier belongs to the display and the claim; the reward's own amount stays at 100.
  EXPECT_EQ(b.reward->Amount(), 100);
}

TEST(LevelReward, HugeRewardsSaturateInsteadOfWrapping) {
  GameHarness game;
  // Doubled, this is 4,000,000,000, beyond the 2,147,483,647 that an int32_t can hold.
  auto b = Bind(3, 2'000'000'000, 7);
  EXPECT_EQ(b.reward->Amount(), std::numeric_limits<int32_t>::max());
}

TEST(MultiplierBar, OnlyTilesChangeTheMultiplierAndALeftTileSnapsBack) {
  GameHarness game;
  auto& screen = Instantiate(Assets::Screens::LevelCanvasTemplate());
  screen.FindChild("Panel")->SetActive(true);  // as the end of a run shows it
  auto* pointer = screen.FindComponentInChildren<LevelLogic::LevelRewardMultiplier>(true);
  game.Step();
  pointer->MultiplyReward();  // held over the first tile, out of the way
  auto& tile = *pointer->_multiplierRects[2];
  const glm::vec2 size = tile.SizeDelta();
  const float y = tile.AnchoredPosition().y;
  // It has a collider like a tile but is not among the pointer's rects, so touching it must
  // announce nothing.
  auto& stranger = screen.CreateChild("Stranger");
  engine::ui::RectTransform::Ensure(stranger);
  auto& strangerCollider = stranger.AddComponent<engine::ui::RectCollider2D>();
  std::vector<int> changes;
  auto sub = LevelLogic::LevelRewardMultiplier::OnMultiplierChange.Subscribe([&](int m) { changes.push_back(m); });
  pointer->OnTriggerEnter2D(strangerCollider);
  EXPECT_TRUE(changes.empty());
  pointer->OnTriggerEnter2D(*tile.Object().GetComponent<engine::ui::RectCollider2D>());
  EXPECT_EQ(changes, std::vector<int>{5});
  // Gives the growth time to finish before the exact sizes are compared.
  game.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(tile.SizeDelta().y, size.y + 25.0f);
  EXPECT_FLOAT_EQ(tile.AnchoredPosition().y, 14.0f);
  pointer->OnTriggerExit2D(*tile.Object().GetComponent<engine::ui::RectCollider2D>());
  // No frame is stepped after the exit, so the old size has to be back within the call itself.
  EXPECT_EQ(tile.SizeDelta(), size) << "at once, without a tween";
  EXPECT_FLOAT_EQ(tile.AnchoredPosition().y, y);
}

}  // namespace
}  // namespace forgerun::testing::loop
