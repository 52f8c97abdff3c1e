#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "Assets/Meta/MetaTemplates.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/random/Random.h"
#include "engine/ui/EventData.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;
using GameLogic::Collectables::GiftBoxType;

class TableKill : public TableFixture {
 public:
  TableKill() {
    BuildAndInitialize();
    BuildInput();
    Fill({2, 0, 2, 0, 5});
    table->InstantiateMaterial(&Sword(1), 3, true);
    game.StepSeconds(0.5);
  }

  // The child plays up to the moment, loses focus as a phone does when it is put away, and is
  // killed there; the parent reads what reached the file.
  Data::MergeTableData KilledAfter(const std::function<void()>& play, bool loseFocus = true) {
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
      play();
      if (loseFocus) engine::Engine::Current().SetFocus(false);
      kill(getpid(), SIGKILL);
      _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Services::SaveLoad::SaveLoadService reader;
    EXPECT_TRUE(reader.LoadMergeTableData());
    return reader.MergeTableData();
  }

  // A mystery box on the table and in its record, opened by a tap; the wheel popup it opens.
  SpinWheelManager& OpenMysteryBox() {
    _wheelTemplate = Assets::Meta::SpinWheelPopupCanvasTemplate();
    engine::SceneObject& popup = *engine::Instantiate(*_wheelTemplate).FindChild("SpinWheelPopup");
    auto& wheel = *popup.GetComponent<SpinWheelManager>();
    wheel.Construct(factory);
    _opens = TableGiftBox::OnMysteryBoxPopped.Subscribe([&popup] { popup.SetActive(true); });
    table->AddGiftBox(GiftBoxType::Mystery);
    table->SaveMergeTableData();
    game.StepSeconds(0.5);  // grown in
    const glm::vec2 at = ScreenOf(*table->GiftBoxesOnTable.back());
    Press(at);
    Release(at);
    EXPECT_TRUE(popup.ActiveSelf());
    return wheel;
  }
  void Spin(SpinWheelManager& wheel, int draw) {
    engine::Random::Script({static_cast<double>(draw)});
    engine::ui::PointerEventData tap;
    wheel.startButton->OnPointerClick(tap);
  }
  // The table a restart builds from the record.
  MergeTable& Restarted() {
    EXPECT_TRUE(saves.LoadMergeTableData());
    return BuildAndInitialize();
  }
  int32_t SavedCoins() {
    Services::SaveLoad::SaveLoadService reader;
    EXPECT_TRUE(reader.LoadWalletData());
    return reader.WalletData().CoinsAmount;
  }

  static std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

 private:
  std::shared_ptr<engine::ObjectTemplate> _wheelTemplate;
  engine::Subscription _opens;
};

TEST_F(TableKill, KilledDuringADragKeepsTheHeldMaterial) {
  const auto d = KilledAfter([&] {
    Press(ScreenOf(Place(5).Object()));
    engine::input::Devices::Move(engine::input::PointerDevice::Mouse, ScreenOf(Place(8).Object()));
    game.Step(3);
    if (!input->DraggedTableMaterial()) _exit(2);
  });
  EXPECT_EQ(Sorted(d.MaterialLevels), (std::vector<int32_t>{2, 2, 5}));
  EXPECT_EQ(Sorted(d.MaterialSlotIndexes), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(d.SwordLevels, (std::vector<int32_t>{3}));
}

TEST_F(TableKill, KilledDuringAMergeKeepsBothMaterials) {
  const auto d = KilledAfter([&] {
    Drag(ScreenOf(Place(1).Object()), ScreenOf(Place(3).Object()), 3);
    game.Step(2);  // inside the bump
    if (MaterialIn(Place(3))->State() != SlotItemState::Merging) _exit(2);
  });
  EXPECT_EQ(Sorted(d.MaterialLevels), (std::vector<int32_t>{2, 2, 5}));
}

TEST_F(TableKill, KilledWhileTheTableIsHiddenKeepsItsPurchases) {
  const auto d = KilledAfter([&] {
    wallet->SetCoinsAmount(100);
    table->BuyMaterial();
    table->Object().SetActive(false);  // the level path is shown
  });
  EXPECT_EQ(d.MaterialLevels.size(), 4u);
  EXPECT_EQ(d.MaterialsBought, 1);
}

// The box stays in the record while the wheel turns: a kill then gives it back, unpaid.
TEST_F(TableKill, KilledWhileTheWheelTurnsKeepsTheMysteryBox) {
  wallet->SetCoinsAmount(500);
  const auto d = KilledAfter([&] {
    SpinWheelManager& wheel = OpenMysteryBox();
    Spin(wheel, 900);  // the coins
    game.StepSeconds(3.0);
    if (!wheel.IsWheelSpinning()) _exit(2);
  });
  EXPECT_EQ(d.GiftBoxes, (std::vector<int32_t>{static_cast<int32_t>(GiftBoxType::Mystery)}));
  EXPECT_EQ(Sorted(d.MaterialLevels), (std::vector<int32_t>{2, 2, 5}));
  EXPECT_EQ(SavedCoins(), 500);
  Restarted();
  const std::vector<int> places = Places();
  EXPECT_EQ(std::count(places.begin(), places.end(), -1), 1);
}

// The payout saves the table without the box, at once: a kill right after it, before any other
// save, neither loses the reward nor brings the box back to pay again.
TEST_F(TableKill, KilledAfterThePayoutKeepsTheRewardOnceAndNotTheBox) {
  struct Case {
    const char* reward;
    int draw;
    std::vector<int32_t> boxes, levels;
    int32_t coins;
  };
  const std::vector<Case> cases = {
      {"a rare box", 0, {static_cast<int32_t>(GiftBoxType::Rare)}, {2, 2, 5}, 500},
      {"a material", 450, {}, {1, 2, 2, 5}, 500},
      {"100 coins", 900, {}, {2, 2, 5}, 600},
  };
  for (const Case& c : cases) {
    wallet->SetCoinsAmount(500);
    const auto d = KilledAfter(
        [&] {
          SpinWheelManager& wheel = OpenMysteryBox();
          Spin(wheel, c.draw);
          game.StepUntil([&] { return !wheel.IsWheelSpinning(); }, 60 * 15);
          if (wheel.IsWheelSpinning() || wheel.SelectedItem() != c.draw / 200) _exit(2);
        },
        false);
    EXPECT_EQ(d.GiftBoxes, c.boxes) << c.reward;
    EXPECT_EQ(Sorted(d.MaterialLevels), c.levels) << c.reward;
    EXPECT_EQ(SavedCoins(), c.coins) << c.reward;
  }
}

}  // namespace
