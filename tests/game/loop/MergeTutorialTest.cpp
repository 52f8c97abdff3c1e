/*
 * Follows the merge tutorial through its steps: buy two materials, merge them, drag the result
 * onto a sword slot, press Start. The first fixture works on the table directly and checks the
 * step, the saved flags and the state of the Start button, including a purchase that overtakes the
 * merge hint and a tutorial that was done before. The second boots the whole game at two screen
 * sizes and compares the tip of the hand with the screen position of whatever the step asks for.
 * Time is stepped explicitly, because the merge hint and the slot's change both arrive with a
 * delay.
 */
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "tests/game/MergeTableTestSupport.h"
#include "tests/game/world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace merge_test;
using _1CodeBase::UI::Tutorials::MergeTutorialUI;
using Step = MergeTutorialUI::TutorialStep;

// The tutorial screen over the real merge table, led by the table's own purchases, merges and
// drops; thresholds [3, 5], so the third purchase of a game makes a level-2 material.
class MergeTutorial : public TableFixture {
 public:
  // The table is built first, because the wallet and the level manager are used straight after it.
  MergeTutorial() {
    BuildAndInitialize();
    wallet->SetCoinsAmount(1000);
    levelManager->SetRunsCompleted(1);
    tutorial = engine::Instantiate(*Assets::Screens::TutorialCanvasTemplate()).GetComponent<MergeTutorialUI>();
    auto& buttons = engine::Instantiate(*Assets::Screens::LevelManagerCanvasTemplate());  // any screen with a button
    // One button plays both parts: as Start, whose interactable flag the tests watch, and through
    // its rect as the place of the buy button. Where the hand points in the buy step is therefore
    // left to the other fixture.
    start = buttons.FindComponentInChildren<engine::ui::Button>();
    buy = engine::ui::RectTransform::Of(start->Object());
  }
  // Skips references whose object is gone. The list is a snapshot, so it is fetched again after a
  // merge.
  std::vector<TableMaterial*> Materials() {
    std::vector<TableMaterial*> out;
    for (auto& ref : table->MaterialsOnTable)
      if (auto* o = ref.Get()) out.push_back(o->GetComponent<TableMaterial>());
    return out;
  }
  // Reads through a new service, so the result shows what was really stored and not what the
  // tutorial's own service holds in memory.
  _1CodeBase::Data::TutorialsData Saved() {
    Services::SaveLoad::SaveLoadService fresh;
    fresh.LoadTutorialsData();
    return fresh.TutorialsData();
  }
  // Counts the hand's tweens by killing them, which stops the hand; call it only when its movement
  // no longer matters.
  int HandTweens() { return engine::Tween::Kill(*tutorial->_handIcon); }

  MergeTutorialUI* tutorial = nullptr;
  engine::ui::Button* start = nullptr;
  engine::ui::RectTransform* buy = nullptr;
};

TEST_F(MergeTutorial, LeadsFromTwoPurchasesThroughTheMergeAndTheSlotToStart) {
  // Set beforehand so that the save further down can show it survives when the merge flag is
  // added.
  saves.TutorialsData().MovementTutorialShown = true;
  tutorial->Construct(table, saves, buy, start);
  EXPECT_FALSE(start->Interactable());
  EXPECT_EQ(tutorial->Step(), Step::BuyPhase);
  EXPECT_TRUE(tutorial->_tutorial->ActiveSelf());
  table->BuyMaterial();
  table->BuyMaterial();
  // Neither step applies here: buying is over and the merge hint waits for half a second, which
  // the next line steps past.
  EXPECT_EQ(tutorial->Step(), Step::None);
  game.StepSeconds(0.6);
  auto& hand = *tutorial->_handIcon;
  const glm::vec2 a = hand.AnchoredPosition();
  game.StepSeconds(0.6);
  EXPECT_NE(hand.AnchoredPosition(), a) << "the hand slides between the two materials";

  auto bought = Materials();
  ASSERT_EQ(bought.size(), 2u);
  // Two level-1 materials become one of level 2, and that alone moves the tutorial on to the sword
  // step.
  table->MergeMaterials(bought[0], bought[1], true);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  auto merged = Materials();
  ASSERT_EQ(merged.size(), 1u);
  ASSERT_EQ(merged[0]->Level, 2);

  BuildInput();
  game.StepSeconds(0.5);
  Drag(ScreenOf(merged[0]->Object()), ScreenOf(Sword(1).Object()));
  game.StepSeconds(0.2);  // the slots tell their change a moment after the drop
  // Sword(1) is the middle slot counted from 0, so the level 2 shows up in second place.
  ASSERT_EQ(Swords(), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(tutorial->Step(), Step::StartPhase);
  const auto saved = Saved();
  EXPECT_TRUE(saved.MergeTutorialShown) << "saved before Start is pressed";
  EXPECT_TRUE(saved.MovementTutorialShown) << "the other flags are kept";
  EXPECT_FALSE(saved.FinishTutorialShown);
  EXPECT_TRUE(start->Interactable());
  // Counted before the click, so that one fewer afterwards means the tutorial took away its own
  // listener and left the others.
  const auto listeners = start->OnClick().ListenerCount();
  forgerun::testing::Click(*start);
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  EXPECT_EQ(start->OnClick().ListenerCount(), listeners - 1);
  table->BuyMaterial();
  table->BuyMaterial();
  table->BuyMaterial();  // another level-2 material: a finished tutorial stays hidden
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

// No time passes between the purchases, so the hint queued by the second is still waiting when the
// third yields a level-2 material and starts the sword step.
TEST_F(MergeTutorial, AQuickThirdPurchaseThatMakesALevelTwoMaterialCancelsTheWaitingMergeHint) {
  tutorial->Construct(table, saves, buy, start);
  table->BuyMaterial();
  table->BuyMaterial();
  table->BuyMaterial();  // within the half second: level 2, and the sword step starts
  ASSERT_EQ(table->CurrentMaterialLevel(), 2);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  // Runs well past the half second. A hint still pending would fire here and change the step or
  // put a second tween on the hand.
  game.StepSeconds(1.0);
  EXPECT_EQ(tutorial->Step(), Step::SwordPhase);
  EXPECT_EQ(HandTweens(), 1) << "only the sword step's slide moves the hand";
}

TEST_F(MergeTutorial, ADoneTutorialLeavesStartAloneAndShowsNothing) {
  // Has to be set before Construct, where the tutorial decides whether to take over the Start
  // button.
  saves.TutorialsData().MergeTutorialShown = true;
  tutorial->Construct(table, saves, buy, start);
  EXPECT_TRUE(start->Interactable());
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
  table->BuyMaterial();
  table->BuyMaterial();
  // The third purchase makes a level-2 material, which in an unfinished tutorial would start the
  // sword step.
  table->BuyMaterial();
  game.StepSeconds(1.0);
  EXPECT_FALSE(tutorial->_tutorial->ActiveSelf());
}

}  // namespace

namespace {

using engine::input::Devices;
using engine::input::PointerDevice;

// The booted game's first visit to the table: at each step the hand's fingertip (the top middle of
// its picture) is on what the step asks for, in the headless screen and in a half-size window.
class MergeTutorialHand : public ::testing::TestWithParam<glm::ivec2> {
 public:
  MergeTutorialHand() {
    // The size is set before the harness is created, so the game starts up with it.
    engine::Screen::SetSize(GetParam().x, GetParam().y);
    game = std::make_unique<forgerun::testing::GameHarness>();
  }
  ~MergeTutorialHand() override {
    // The game goes first, so it never sees the size change. The size outlives the fixture, hence
    // the return to 1080 x 1920 for later tests.
    game.reset();
    engine::Screen::SetSize(1080, 1920);
  }
  // Walks the persistent scene depth first and keeps the first active object of that name. A
  // missing one throws, so a misspelt name fails the test instead of yielding a null.
  engine::SceneObject& Named(const std::string& name) {
    engine::SceneObject* found = nullptr;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
      if (!found && o.Name() == name && o.ActiveInHierarchy()) found = &o;
      for (auto& child : o.Children()) walk(*child);
    };
    for (auto& root : game->Engine().PersistentScene().Roots()) walk(*root);
    if (!found) throw std::runtime_error("no active " + name);
    return *found;
  }
  engine::ui::Rect ScreenRect(const std::string& name) { return engine::ui::RectTransform::Of(Named(name))->ScreenRect(); }
  glm::vec2 Tip() {
    const auto r = tutorial->_handIcon->ScreenRect();
    // Y grows upwards, so 0.9 of the height lies near the top: a picture at (100, 200) sized 50 x
    // 100 has its tip at (125, 290).
    return {r.min.x + r.size.x * 0.5f, r.min.y + r.size.y * 0.9f};
  }
  glm::vec2 OnScreen(const engine::SceneObject& o) {
    const glm::vec3 s = engine::Camera::Main()->WorldToScreen(o.GetTransform().Position());
    return {s.x, s.y};
  }
  // The hand's slide from `from`, seen as it starts and just before it starts again.
  void ExpectSlide(glm::vec2 from, glm::vec2 to, const char* what) {
    // The tolerance shrinks with the window: 40 pixels at a width of 1080, 20 at 540.
    const float near = 40.0f * Scale();
    EXPECT_LT(glm::distance(Tip(), from), near) << what << ": starts at the first";
    game->StepSeconds(1.2);
    EXPECT_LT(glm::distance(Tip(), to), near) << what << ": ends at the second";
  }
  float Scale() const { return static_cast<float>(GetParam().x) / 1080.0f; }

  std::unique_ptr<forgerun::testing::GameHarness> game;
  MergeTutorialUI* tutorial = nullptr;
};

TEST_P(MergeTutorialHand, PointsAtWhatEachStepAsksFor) {
  world_test::BootedGame booted(*game);
  ASSERT_TRUE(booted.BootToMergeTable());
  tutorial = engine::FindFirstActive<MergeTutorialUI>();
  ASSERT_NE(tutorial, nullptr);
  auto& table = *booted.Factory().MergeTable();
  ASSERT_EQ(tutorial->Step(), Step::BuyPhase);
  for (double t : {0.0, 0.5}) {  // down and up its bob
    game->StepSeconds(t);
    EXPECT_TRUE(ScreenRect("BuyMaterialButton").Contains(Tip())) << "the buy step points at BUY";
    EXPECT_FALSE(ScreenRect("StartButton").Contains(Tip()));
  }

  table.BuyMaterial();
  table.BuyMaterial();
  // Waits out the delay of the merge hint; the two extra frames let the slide begin, since
  // ExpectSlide first looks for the hand at its starting point.
  game->StepSeconds(0.5);
  game->Step(2);
  ASSERT_EQ(table.MaterialsOnTable.size(), 2u);
  auto& first = *table.MaterialsOnTable[0];
  auto& second = *table.MaterialsOnTable[1];
  ExpectSlide(OnScreen(first), OnScreen(second), "the merge hint");

  table.MergeMaterials(first.GetComponent<TableMaterial>(), second.GetComponent<TableMaterial>(), true);
  ASSERT_EQ(tutorial->Step(), Step::SwordPhase);
  ASSERT_EQ(table.MaterialsOnTable.size(), 1u);
  // Fetched from the table again, because the merge has replaced the two earlier materials with
  // one.
  auto& merged = *table.MaterialsOnTable[0];
  game->Step(1);
  ExpectSlide(OnScreen(merged), OnScreen(table.SwordSlots[0]->Object()), "the sword step");

  // Both ends are taken before the press, as the material moves once it is dragged.
  const glm::vec2 from = OnScreen(merged), to = OnScreen(table.SwordSlots[0]->Object());
  Devices::Move(PointerDevice::Touchscreen, from);
  Devices::Press(PointerDevice::Touchscreen, from);
  // Each round steps a frame before it moves, so the press gets a frame of its own. The finger
  // covers a twentieth of the way at a time and arrives exactly at i = 20.
  for (int i = 1; i <= 20; ++i) {
    game->Step();
    Devices::Move(PointerDevice::Touchscreen, glm::mix(from, to, static_cast<float>(i) / 20.0f));
  }
  // The last move needs a frame too before the finger lifts over the slot.
  game->Step();
  Devices::Release(PointerDevice::Touchscreen, to);
  game->StepSeconds(0.3);
  ASSERT_EQ(tutorial->Step(), Step::StartPhase);
  for (double t : {0.0, 0.5}) {
    game->StepSeconds(t);
    EXPECT_TRUE(ScreenRect("StartButton").Contains(Tip())) << "the last step points at START";
  }
  EXPECT_TRUE(game->Errors().empty());
}

// Both sizes have the same proportions; the generated names read 1080x1920 and 540x960.
INSTANTIATE_TEST_SUITE_P(Screens, MergeTutorialHand, ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(540, 960)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
