#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;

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
  Data::MergeTableData KilledAfter(const std::function<void()>& play) {
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
      play();
      engine::Engine::Current().SetFocus(false);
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

  static std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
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

}  // namespace
