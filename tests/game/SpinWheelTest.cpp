#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "Assets/Meta/MetaTemplates.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/random/Random.h"
#include "game/MergeTableTestSupport.h"

namespace {

using namespace _1CodeBase;
using GameLogic::Collectables::GiftBoxType;
using GameLogic::MergeTableLogic::TableGiftBoxConfig;
using GameLogic::MergeTableLogic::TableMaterialConfig;

// The wheel pays into a real merge table built from its template.
class SpinWheelTest : public merge_test::TableFixture {
 protected:
  void SetUp() override { BuildAndInitialize(); }
  // The popup as the merge-table screen opens it.
  SpinWheelManager& Open() {
    _tpl = Assets::Meta::SpinWheelPopupCanvasTemplate();
    engine::SceneObject& canvas = engine::Instantiate(*_tpl);
    engine::SceneObject& popup = *canvas.FindChild("SpinWheelPopup");
    SpinWheelManager& wheel = *popup.GetComponent<SpinWheelManager>();
    wheel.Construct(factory);
    popup.SetActive(true);
    game.Step();
    return wheel;
  }
  // Spins with the draw r and steps until the wheel rests; the seconds it took.
  double SpinWith(SpinWheelManager& wheel, int r) {
    engine::Random::Script({static_cast<double>(r)});
    wheel.startButton->OnClick().Invoke();
    int frames = 0;
    while (wheel.IsWheelSpinning() && frames < 60 * 30) {
      game.Step();
      ++frames;
    }
    return frames / 60.0;
  }
  void FillTable() { Fill(std::vector<int>(9, 1)); }

 private:
  std::shared_ptr<engine::ObjectTemplate> _tpl;
};

TEST_F(SpinWheelTest, MaterialRewardsFollowTheHighestLevel) {
  const std::vector<std::tuple<int, int, int>> cases = {{0, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 2, 1},
                                                        {5, 3, 1}, {6, 4, 2}, {8, 6, 3}, {12, 10, 5}};
  SpinWheelManager& wheel = Open();
  for (const auto& [level, strong, weak] : cases) {
    table->SetMaxUnlockedMaterialLevel(level);  // rebuilds the slices
    EXPECT_EQ(wheel.StrongMaterialLevel(), strong) << level;
    EXPECT_EQ(wheel.WeakMaterialLevel(), weak) << level;
    ASSERT_EQ(wheel.items.size(), 5u);
  }
  // The wheel's graphics: five slices, separators, pins and slice contents.
  engine::SceneObject& generated = *wheel.autoGenerateParent;
  for (const char* group : {"slices", "spaces", "pins", "items"})
    EXPECT_EQ(generated.FindChild(group)->Children().size(), 5u) << group;
  EXPECT_EQ(wheel.items[4].text, "100");
}

TEST_F(SpinWheelTest, EachSliceWinsAFifthOfTheDraws) {
  SpinWheelManager& wheel = Open();
  const std::vector<std::pair<int, int>> draws = {{0, 0}, {199, 0}, {200, 1}, {399, 1}, {400, 2},
                                                  {599, 2}, {600, 3}, {799, 3}, {800, 4}, {999, 4}};
  for (const auto& [r, slice] : draws) {
    engine::Random::Script({static_cast<double>(r)});
    wheel.Spin();
    EXPECT_EQ(wheel.SelectedItem(), slice) << r;
    EXPECT_FLOAT_EQ(wheel.FinalRotation(), -72.0f * (static_cast<float>(slice) + 0.5f));
  }
}

// 5 turns at 400 degrees a second (4.5 s), then 2 turns and 180 degrees slowing to 40 (about 5.76 s).
TEST_F(SpinWheelTest, ASpinTurnsSlowsAndRestsOnTheWinner) {
  SpinWheelManager& wheel = Open();
  table->SetMaxUnlockedMaterialLevel(8);
  const double seconds = SpinWith(wheel, 450);
  EXPECT_NEAR(seconds, 10.3, 0.1);
  EXPECT_EQ(wheel.SpinCount(), 7);
  const float angle = wheel.wheel->GetTransform().LocalEulerAngles().z;
  // At or just past the middle of slice 2 (-180 degrees), by at most one frame's travel.
  EXPECT_NEAR(angle < 0 ? angle + 360.0f : angle, 180.0f, 1.0f);
  const std::vector<int> places = Places();
  EXPECT_EQ(std::count(places.begin(), places.end(), 6), 1);
  EXPECT_TRUE(wheel.closeButton->ActiveSelf());
}

TEST_F(SpinWheelTest, OneBoxPaysOnce) {
  SpinWheelManager& wheel = Open();
  const int before = wallet->CoinsAmount();
  SpinWith(wheel, 900);
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
  EXPECT_FALSE(wheel.startButton->Interactable());
  SpinWith(wheel, 900);  // pressed again after the payout
  SpinWith(wheel, 900);
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
  // The next box opens the popup again, with a live spin button.
  wheel.Object().SetActive(false);
  wheel.Object().SetActive(true);
  EXPECT_TRUE(wheel.startButton->Interactable());
  SpinWith(wheel, 900);
  EXPECT_EQ(wallet->CoinsAmount(), before + 200);
}

TEST_F(SpinWheelTest, AFullTableStacksWhatTheWheelPays) {
  SpinWheelManager& wheel = Open();
  FillTable();
  SpinWith(wheel, 0);    // a rare box
  wheel.Object().SetActive(false);
  wheel.Object().SetActive(true);
  SpinWith(wheel, 700);  // the weak material
  ASSERT_EQ(table->SlotItemsStack.size(), 2u);
  auto* box = dynamic_cast<TableGiftBoxConfig*>(table->SlotItemsStack[0].get());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GiftBoxType(), GiftBoxType::Rare);
  auto* material = dynamic_cast<TableMaterialConfig*>(table->SlotItemsStack[1].get());
  ASSERT_TRUE(material);
  EXPECT_EQ(material->Level, 1);
  // A freed place takes the newest entry back: the wheel's material, at its level.
  table->SellMaterial(MaterialIn(Place(4)));
  game.Step();
  EXPECT_EQ(Places()[3], 0);
  table->PullItemFromStack();
  EXPECT_EQ(table->SlotItemsStack.size(), 1u);
  EXPECT_EQ(Places()[3], 1);
}

TEST_F(SpinWheelTest, BadSettingsRefuseTheSpin) {
  SpinWheelManager& wheel = Open();
  struct Case {
    int rounds;
    float speed, minSpeed;
    const char* line;
  };
  for (const Case& c : {Case{2, 400, 40, "Minimum Spin Count Is 3."}, Case{7, 0, 40, "Negative speed or 0 value will not work."},
                        Case{7, 400, -1, "Negative speed or 0 value will not work."}}) {
    wheel.spinRounds = c.rounds;
    wheel.spinSpeed = c.speed;
    wheel.minSpinSpeed = c.minSpeed;
    game.LogSink().Clear();
    wheel.OnSpinButtonClick();
    EXPECT_FALSE(wheel.IsWheelSpinning());
    EXPECT_EQ(game.Errors(), std::vector<std::string>{c.line});
    EXPECT_TRUE(wheel.startButton->Interactable());
  }
  for (int i = 0; i < 3; ++i) wheel.RemoveLastSlice();
  game.LogSink().Clear();
  wheel.AutoGenerateSpin();
  EXPECT_EQ(game.Errors(), std::vector<std::string>{"Minimum Items Count Is 3."});
}

}  // namespace
