// A mystery box on the booted game's table, played with touches only: the tap opens the wheel
// above everything, the spin pays once, the close puts the screen back, and the table takes
// touches again.
#include <cmath>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeInputController.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "SpinWheel/SpinWheelManager.h"
#include "engine/camera/Camera.h"
#include "engine/input/Devices.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/WorldTestSupport.h"

namespace world_test {
namespace {

using engine::input::Devices;
using engine::input::PointerDevice;
using forgerun::testing::GameHarness;
using GameLogic::Collectables::GiftBoxType;

// The world objects and the screen elements are both reached by position, so a tap passes through
// the same input path whether it lands on a box or on a button.
class MysteryBoxFlow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(booted.BootToMergeTable()); }

  // Press and release each get a frame of their own; with both in one frame the game would have no
  // step in which the touch is down.
  void Tap(glm::vec2 at) {
    Devices::Move(PointerDevice::Touchscreen, at);
    Devices::Press(PointerDevice::Touchscreen, at);
    game.Step();
    Devices::Release(PointerDevice::Touchscreen, at);
    game.Step();
  }
  // A collider's centre can lie away from the object's origin, so it is preferred as the point to
  // touch. Without a collider the object's position is used.
  static glm::vec2 OnScreen(engine::SceneObject& worldObject) {
    auto* collider = worldObject.GetComponent<engine::Collider>();
    const glm::vec3 at = collider ? worldObject.GetTransform().TransformPoint(collider->Center())
                                  : worldObject.GetTransform().Position();
    const glm::vec3 s = engine::Camera::Main()->WorldToScreen(at);
    return {s.x, s.y};
  }
  static glm::vec2 Centre(engine::SceneObject& element) {
    return engine::ui::RectTransform::Of(element)->ScreenRect().Center();
  }

  GameHarness game;
  BootedGame booted{game};
};

TEST_F(MysteryBoxFlow, ATapOpensTheWheelWhichPaysOnceAndClosesBackToTheTable) {
  auto& table = *booted.Factory().MergeTable();
  auto& wallet = *booted.Factory().Wallet();
  engine::SceneObject& screen = *booted.Screens().MergeTableCanvas();
  auto& canvas = *screen.GetComponent<engine::ui::Canvas>();
  // The popup starts inactive, as asserted below, so the search has to include inactive children.
  auto& wheel = *screen.FindComponentInChildren<SpinWheelManager>(true);
  engine::SceneObject& popup = wheel.Object();
  ASSERT_EQ(popup.Parent(), &screen);
  ASSERT_FALSE(popup.ActiveSelf());

  // The hidden popup lets the tap through to the box.
  table.AddGiftBox(GiftBoxType::Mystery);
  game.Step();
  ASSERT_EQ(table.GiftBoxesOnTable.size(), 1u);
  Tap(OnScreen(*table.GiftBoxesOnTable.front()));
  ASSERT_TRUE(popup.ActiveInHierarchy());
  // The whole table canvas is raised from 10 to 40 while the wheel is open, and the close has to
  // bring it back to 10.
  EXPECT_EQ(canvas.SortingOrder(), 40);
  EXPECT_TRUE(table.GiftBoxesOnTable.empty());
  EXPECT_EQ(wheel.items.size(), 5u);
  EXPECT_FALSE(wheel.closeButton->ActiveSelf());

  // The balance is read before the spin, so the checks below test the prize of 100 and not a fixed
  // total.
  const int32_t coins = wallet.CoinsAmount();
  engine::Random::Script({900.0});  // the coins
  Tap(Centre(wheel.startButton->Object()));
  ASSERT_TRUE(wheel.IsWheelSpinning());
  // The bound is 900 frames, which is 15 seconds at the harness's default step of a sixtieth of a
  // second.
  ASSERT_TRUE(game.StepUntil([&] { return !wheel.IsWheelSpinning(); }, 60 * 15));
  EXPECT_EQ(wallet.CoinsAmount(), coins + 100);
  Tap(Centre(wheel.startButton->Object()));  // pressed again after the payout
  // One second of frames gives an unwanted second spin or a late second payment time to show.
  game.Step(60);
  EXPECT_FALSE(wheel.IsWheelSpinning());
  EXPECT_EQ(wallet.CoinsAmount(), coins + 100);
  EXPECT_EQ(table.MysteryBoxesAwaitingPayout(), 0);

  ASSERT_TRUE(wheel.closeButton->ActiveInHierarchy());
  Tap(Centre(*wheel.closeButton));
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(canvas.SortingOrder(), 10);

  // The table takes touches again: a press on a material picks it up.
  table.AddMaterial(table.SelectRandomSlot()->Index, 1, true);
  game.Step();
  auto* material = table.MaterialsOnTable.front()->GetComponent<GameLogic::MergeTableLogic::TableMaterial>();
  const glm::vec2 at = OnScreen(material->Object());
  // Tap is not used here because its release would end the drag before it could be checked.
  Devices::Move(PointerDevice::Touchscreen, at);
  Devices::Press(PointerDevice::Touchscreen, at);
  game.Step(2);
  auto* input = engine::Camera::Main()->Object().FindChild("MergeInputController")
                    ->GetComponent<GameLogic::MergeTableLogic::MergeInputController>();
  EXPECT_EQ(input->DraggedTableMaterial(), &material->Object());
  // The finger is lifted and half a second is stepped, so errors from dropping the material also
  // reach the check below.
  Devices::Release(PointerDevice::Touchscreen, at);
  game.Step(30);
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

}  // namespace
}  // namespace world_test
