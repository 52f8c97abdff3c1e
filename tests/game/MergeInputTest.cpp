/*
 * Plays drags on the merge table with simulated pointer input and checks where the material ends
 * up. The parameterised part fills places and sword slots, makes one drag, lets time pass and
 * compares levels and coins with the case. The single tests cover what a drag leaves out: the
 * state of a held material, a merge in progress, a box, and moments when touches must not reach
 * the table. Places count from 1 and sword slots from 0, which matters in the index arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/EventAccess.h"
#include "tests/game/MergeTableTestSupport.h"

namespace {

using namespace merge_test;

class DropTest : public TableFixture {
 public:
  DropTest() {
    BuildAndInitialize();
    BuildInput();
    levelManager->SetRunsCompleted(1);
    table->_sellButton->SetActive(true);
    // Starting from zero means that a case's wantCoins is exactly what the drop earned.
    wallet->SetCoinsAmount(0);
  }
  glm::vec2 AtPlace(int index) { return ScreenOf(Place(index).Object()); }
  glm::vec2 AtSword(int index) { return ScreenOf(Sword(index).Object()); }
};

struct DropCase {
  std::string name;
  std::vector<int> places;  // before
  std::vector<int> swords;
  int from;  // a place; negative: sword slot -from - 1
  // A function and not a point, because screen positions can be worked out only once the fixture
  // has built the table.
  std::function<glm::vec2(DropTest&)> to;
  std::vector<int> wantPlaces;
  std::vector<int> wantSwords;
  int32_t wantCoins;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DropRouting : public DropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRouting, TheDropPointDecides) {
  const DropCase& c = GetParam();
  Fill(c.places);
  // A list shorter than three, or a zero in it, leaves the slot empty.
  for (std::size_t i = 0; i < c.swords.size(); ++i)
    if (c.swords[i] > 0) table->InstantiateMaterial(&Sword(static_cast<int>(i)), c.swords[i], true);
  game.StepSeconds(0.5);
  // With from = -3 the slot is 3 - 1 = 2, the third sword slot. Zero must not be used: it would
  // ask for slot -1.
  const glm::vec2 from = c.from > 0 ? AtPlace(c.from) : AtSword(-c.from - 1);
  Drag(from, c.to(*this));
  // Checked before time passes: the release itself ends the hold, whatever the drop led to.
  EXPECT_EQ(input->DraggedTableMaterial(), nullptr);
  game.StepSeconds(0.5);  // bump and notifications
  EXPECT_EQ(Places(), c.wantPlaces);
  EXPECT_EQ(Swords(), c.wantSwords);
  EXPECT_EQ(wallet->CoinsAmount(), c.wantCoins);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

const std::vector<int> kNone(3, 0);

// The starting lists may stop early, but the wanted ones need all nine places and three slots,
// since comparing vectors also compares length. In the first case {2, 0, 2} dragged from place 1
// to 3 leaves one level 3 in place 3. In the sell case a level 3 turns 0 coins into 60.
INSTANTIATE_TEST_SUITE_P(
    MergeTable, DropRouting,
    ::testing::Values(
        DropCase{"MergeOnAMaterialOfTheSameLevel", {2, 0, 2}, {}, 1, [](DropTest& t) { return t.AtPlace(3); },
                 {0, 0, 3, 0, 0, 0, 0, 0, 0}, kNone, 0},
        DropCase{"MoveToAnEmptyPlace", {2}, {}, 1, [](DropTest& t) { return t.AtPlace(5); },
                 {0, 0, 0, 0, 2, 0, 0, 0, 0}, kNone, 0},
        DropCase{"OtherLevelGoesBack", {2, 3}, {}, 1, [](DropTest& t) { return t.AtPlace(2); },
                 {2, 3, 0, 0, 0, 0, 0, 0, 0}, kNone, 0},
        DropCase{"OwnPlaceGoesBack", {2}, {}, 1, [](DropTest& t) { return t.AtPlace(1); },
                 {2, 0, 0, 0, 0, 0, 0, 0, 0}, kNone, 0},
        DropCase{"NowhereGoesBack", {2}, {}, 1, [](DropTest&) { return glm::vec2(20.0f, 20.0f); },
                 {2, 0, 0, 0, 0, 0, 0, 0, 0}, kNone, 0},
        DropCase{"SellTargetSellsAtThePurchasePrice", {3}, {}, 1,
                 [](DropTest& t) { return t.ScreenOf(*t.table->_sellButton, 0.2f); }, std::vector<int>(9, 0), kNone,
                 60},
        DropCase{"IntoAnEmptySwordSlot", {2}, {}, 1, [](DropTest& t) { return t.AtSword(1); },
                 std::vector<int>(9, 0), {0, 2, 0}, 0},
        DropCase{"MergeInASwordSlot", {2}, {2, 0, 0}, 1, [](DropTest& t) { return t.AtSword(0); },
                 std::vector<int>(9, 0), {3, 0, 0}, 0},
        DropCase{"FromASwordSlotToAPlace", {}, {0, 0, 4}, -3, [](DropTest& t) { return t.AtPlace(7); },
                 {0, 0, 0, 0, 0, 0, 4, 0, 0}, kNone, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(DropTest, AHeldMaterialFollowsTheFingerAndSavesInItsPlace) {
  Fill({0, 0, 0, 0, 3});
  Press(AtPlace(5));
  ASSERT_NE(input->DraggedTableMaterial(), nullptr);
  auto* held = MaterialIn(Place(5));
  EXPECT_EQ(held->State(), SlotItemState::Dragged);
  // The held material has left this list but is still the item of place 5, which is why MaterialIn
  // finds it and Flatten below still records index 5.
  EXPECT_TRUE(table->MaterialsOnTable.empty());
  // Only the held material shows the drag outline: 10 pixels against 5 at rest.
  Fill({0, 0, 0, 0, 0, 3});
  auto* other = MaterialIn(Place(6));
  EXPECT_FLOAT_EQ(held->Materials().front()->GetFloat("_OutlineWidth"), 10.0f);
  EXPECT_FLOAT_EQ(other->Materials().front()->GetFloat("_OutlineWidth"), 5.0f);

  const glm::vec3 before = held->GetTransform().Position();
  // Moving the device only changes its position; the material follows during the two steps after
  // it.
  engine::input::Devices::Move(engine::input::PointerDevice::Mouse, AtPlace(1));
  game.Step(2);
  EXPECT_GT(glm::distance(held->GetTransform().Position(), before), 1.0f);
  const auto flattened = table->Flatten();
  EXPECT_EQ(flattened.MaterialSlotIndexes, (std::vector<int32_t>{5, 6}));
  Release(AtPlace(1));
}

TEST_F(DropTest, NoPickUpDuringAMergeOrOntoOne) {
  Fill({2, 2, 2});
  // The merge is still running when the press comes. Its result belongs in the second material's
  // place, so place 2 ends with level 3 and the third material stays at level 2 in place 3.
  table->MergeMaterials(MaterialIn(Place(1)), MaterialIn(Place(2)), false);
  Press(AtPlace(2));
  EXPECT_EQ(input->DraggedTableMaterial(), nullptr);
  Release(AtPlace(2));
  // Dropping the third onto the merging pair starts no second merge.
  Drag(AtPlace(3), AtPlace(2), 2);
  game.StepSeconds(0.5);
  EXPECT_EQ(Places(), (std::vector<int>{0, 3, 2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DropTest, APressOnABoxOpensIt) {
  // With level 1 as the highest unlocked, the opened box can be expected to hold exactly level 1.
  table->SetMaxUnlockedMaterialLevel(1);
  table->AddGiftBox(_1CodeBase::GameLogic::Collectables::GiftBoxType::Regular);
  int place = 0;
  // The test does not assume which place the box gets, so it looks for the occupied one; 0 means
  // none was found.
  for (int i = 1; i <= 9; ++i)
    if (Place(i).SlotItem()) place = i;
  ASSERT_GT(place, 0);
  Press(AtPlace(place));
  Release(AtPlace(place));
  EXPECT_EQ(Places()[static_cast<std::size_t>(place - 1)], 1);
}

TEST_F(DropTest, ScreenElementsAndRunsKeepTouchesOffTheTable) {
  Fill({2});
  // A screen button over the table takes the press.
  auto screenRoot = Assets::Screens::Root("Screen", 10);
  Assets::Screens::Button(Assets::Screens::Fill(*screenRoot, "Blocker"), glm::vec4(1.0f));
  auto& screen = engine::Instantiate(*Assets::Screens::Template(std::move(screenRoot)));
  engine::SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
  game.Step();
  Press(AtPlace(1));
  EXPECT_EQ(input->DraggedTableMaterial(), nullptr);
  Release(AtPlace(1));
  // The blocker has to go before the second half, or it would take the presses and hide whether
  // the run does.
  screen.SetActive(false);

  engine::SceneObject::Create("Level").AddComponent<_1CodeBase::GameLogic::LevelLogic::Level>().StartLevel();
  table->Object().SetActive(true);  // shown anyway: still no touches until the panel hides
  Press(AtPlace(1));
  EXPECT_EQ(input->DraggedTableMaterial(), nullptr);
  Release(AtPlace(1));
  // The same press now succeeds, which shows that the earlier refusal came from the run and not
  // from a missed position.
  _1CodeBase::GameLogic::LevelLogic::LevelFinishUITestAccess::HidePanel(nullptr);
  Press(AtPlace(1));
  EXPECT_NE(input->DraggedTableMaterial(), nullptr);
  Release(AtPlace(1));
}

}  // namespace
