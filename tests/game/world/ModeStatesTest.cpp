// What each mode state shows, and the boost popups offered at a run's start.
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "engine/random/Random.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/Cage.h"
#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "game/MergeTableFakes.h"
#include "harness/SceneQueries.h"
#include "game/world/WorldTestSupport.h"

#include <set>

namespace world_test {
namespace {

using forgerun::testing::GameHarness;

// Every test gets its own game, already booted into the merge table, so the first transition a
// test makes always leaves MergeTableState.
class ModeStates : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so the bodies can dereference
  // factories and screens without checking that the boot succeeded.
  void SetUp() override { ASSERT_TRUE(booted.BootToMergeTable()); }

  // The field order is shared with Now() and with every Shown literal below. All six are bools, so
  // a swapped pair would still compile and compare the wrong things.
  struct Shown {
    bool levelPath, mergeTableScreen, table, books, metaScreen, metaLayer;
    bool operator==(const Shown&) const = default;
  };
  // Reads each object's own active flag, not whether its parents are active too.
  Shown Now() {
    auto& screens = booted.Screens();
    return {screens.LevelManagerCanvas()->ActiveSelf(),    screens.MergeTableCanvas()->ActiveSelf(),
            booted.Factory().MergeTable()->Object().ActiveSelf(), screens.EnchantmentBooksCanvas()->ActiveSelf(),
            screens.MetaLayerCanvas()->ActiveSelf(),         booted.Factory().MetaLayer()->Object().ActiveSelf()};
  }
  UI::MetaLayerUI::MetaLayerCanvas& MetaCanvas() {
    return *booted.Screens().MetaLayerCanvas()->GetComponent<UI::MetaLayerUI::MetaLayerCanvas>();
  }
  template <typename TState>
  void Enter() {
    // No frame is stepped here, so the transition has to finish within the call. A faulted task
    // also counts as completed, as the last test shows; what the switch really did is checked by
    // the caller.
    auto task = booted.Machine().Enter<TState>();
    ASSERT_TRUE(task.IsCompleted());
  }
  void Home() {
    auto task = booted.Machine().Enter<States::MenuState, bool, bool>(false, false);
    ASSERT_TRUE(task.IsCompleted());
  }
  GameLogic::LevelLogic::LevelManager& Levels() { return *booted.Factory().LevelManager(); }

  GameHarness game;
  // Declared after game because it is built from a reference to it and keeps that reference.
  BootedGame booted{game};
};

// One chain of transitions: run count and level index carry over from step to step, so each
// expected row depends on the steps before it and the order can't be changed freely.
TEST_F(ModeStates, EachStateShowsItsScreens) {
  //                         path   table screen+obj  books  cages screen, layer
  EXPECT_EQ(Now(), (Shown{false, true, true, false, false, false})) << "first start";
  Home();
  EXPECT_EQ(Now(), (Shown{true, false, false, false, false, false})) << "home from the table";
  // With six runs completed the cages' canvas joins the merge table, while the cages' world object
  // stays hidden until MetaLayerState is entered.
  Levels().SetRunsCompleted(6);
  Enter<States::MergeTableState>();
  EXPECT_EQ(Now(), (Shown{false, true, true, false, true, false})) << "six runs";
  Enter<States::MetaLayerState>();
  EXPECT_EQ(Now(), (Shown{false, false, false, false, true, true})) << "meta layer";
  EXPECT_TRUE(MetaCanvas().HomeButton()->ActiveSelf());
  EXPECT_FALSE(MetaCanvas().MetaLayerButton()->Object().ActiveSelf());
  Home();
  // Same state as the first Home(), but the cages' canvas now stays on because the run count is
  // six. On it the home button gives way to the button that leads to the cages.
  EXPECT_EQ(Now(), (Shown{true, false, false, false, true, false})) << "home from the meta layer";
  EXPECT_FALSE(MetaCanvas().HomeButton()->ActiveSelf());
  EXPECT_TRUE(MetaCanvas().MetaLayerButton()->Object().ActiveSelf());
  EXPECT_FALSE(MetaCanvas().NextCageButton()->Object().ActiveSelf());
  EXPECT_FALSE(MetaCanvas().PreviousCageButton()->Object().ActiveSelf());
  // The last completed index has to be set before LoadNextLevel, which moves on from it: 1
  // completed makes 2 the current level, and there the books' screen appears at the table.
  Levels().SetLastCompletedLevelIndex(1);
  Levels().LoadNextLevel(true);
  Enter<States::MergeTableState>();
  EXPECT_EQ(Now(), (Shown{false, true, true, true, true, false})) << "level index 2";
  Enter<States::LevelState>();
  EXPECT_EQ(Now(), (Shown{false, false, false, false, false, false})) << "a run";
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

// Entered from its button as a player does, the cages' screen films the shown cage and its boss,
// not an empty sky, and still does after a step along the row.
TEST_F(ModeStates, TheCagesScreenFilmsTheShownCage) {
  Levels().SetRunsCompleted(6);
  Enter<States::MergeTableState>();
  // Unlike Enter(), the button only starts the transition, so frames are stepped until the machine
  // reports the new state, 120 at most.
  forgerun::testing::Click(*MetaCanvas().MetaLayerButton());
  ASSERT_TRUE(game.StepUntil([&] { return IsIn<States::MetaLayerState>(booted.Machine()); }, 120));
  auto& layer = *booted.Factory().MetaLayer();
  auto inPicture = [&](const char* what) {
    game.StepSeconds(1.5);  // the camera's blend and the row's move
    // The index is read again after the wait, so the second call looks at the cage that was
    // stepped to and not at the one first shown.
    auto& cage = layer.Cages()[static_cast<size_t>(layer.ShownCageIndex())]->Object();
    EXPECT_TRUE(forgerun::testing::WorldScreenPoint(cage)) << what << ": the cage";
    const auto* spawn = cage.FindChild("BossSpawnPosition");
    ASSERT_TRUE(spawn && !spawn->Children().empty());
    EXPECT_TRUE(forgerun::testing::WorldScreenPoint(*spawn->Children().front())) << what << ": its boss";
  };
  inPicture("entered");
  forgerun::testing::Click(*MetaCanvas().NextCageButton());
  inPicture("the next cage");
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

// The cases pin the rule from both sides. At 6 runs a draw of 0.1 offers the upgrade and 0.5 the
// added swords, and 0.49 at 9 runs is still an upgrade, so the split lies at 0.5. At 3 runs even
// 0.1 gives added swords.
TEST_F(ModeStates, ARunStartOffersABoostPopupEveryThirdRunOnceTheTargetWasShown) {
  enum Offer { None, AddSwords, Upgrade };
  struct Case {
    int runs;
    bool shown;
    double draw;
    Offer offer;
  } cases[] = {
      {3, true, 0.1, AddSwords}, {3, true, 0.9, AddSwords}, {3, false, 0.1, None}, {4, true, 0.1, None},
      {5, true, 0.1, None},      {6, true, 0.1, Upgrade},   {6, true, 0.5, AddSwords}, {6, false, 0.1, None},
      {9, true, 0.49, Upgrade},  {0, true, 0.1, None},
  };
  auto* canvas = booted.Screens().LevelCanvas();
  auto& addSwords = *canvas->GetComponent<UI::LevelUI::WatchAdForSwordsAddPopup>()->Popup;
  auto& upgrade = *canvas->GetComponent<UI::LevelUI::WatchAdForSwordUpgradePopup>()->Popup;
  for (const auto& c : cases) {
    // All cases share one canvas, so a popup left open by the previous case would be read as this
    // case's offer.
    addSwords.SetActive(false);
    upgrade.SetActive(false);
    Enter<States::MergeTableState>();
    Levels().SetRunsCompleted(c.runs);
    Levels().SetWasCurrentLevelTargetShown(c.shown);
    // A case without an offer leaves its scripted value unused. Without clearing, the next case
    // would draw that one and the count of values left would be off.
    engine::Random::ClearScript();
    engine::Random::Script({c.draw});
    Enter<States::LevelState>();
    const Offer offered = addSwords.ActiveSelf() ? AddSwords : upgrade.ActiveSelf() ? Upgrade : None;
    EXPECT_EQ(offered, c.offer) << c.runs << " runs, shown " << c.shown << ", draw " << c.draw;
    // The value is drawn only when an offer is due.
    EXPECT_EQ(engine::Random::ScriptedLeft(), (c.runs >= 3 && c.shown && c.runs % 3 == 0) ? 0u : 1u);
    // Holds even for the cases that set the flag to false, so entering a run turns it on. That is
    // why each case sets it again.
    EXPECT_TRUE(Levels().WasCurrentLevelTargetShown());
  }
}

// The states switch what the factories hand them; a screen or the player that is not there fails
// the transition (and names what was missing) instead of leaving the game half switched.
TEST_F(ModeStates, AMissingScreenOrPlayerFailsTheTransition) {
  // Hands out the base factory's screens, except that a screen whose short name is in missing
  // comes back as null.
  class SomeScreens : public merge_test::BareScreensUIFactory {
   public:
    std::set<std::string> missing;
    engine::SceneObject* LevelManagerCanvas() const override { return Unless("path", BareScreensUIFactory::LevelManagerCanvas()); }
    engine::SceneObject* EnchantmentBooksCanvas() const override { return Unless("books", BareScreensUIFactory::EnchantmentBooksCanvas()); }
    engine::SceneObject* MergeTableCanvas() const override { return Unless("table", BareScreensUIFactory::MergeTableCanvas()); }
    engine::SceneObject* MetaLayerCanvas() const override { return Unless("cages", BareScreensUIFactory::MetaLayerCanvas()); }

   private:
    engine::SceneObject* Unless(const char* name, engine::SceneObject* screen) const { return missing.count(name) ? nullptr : screen; }
  };
  // These enumerators hide the fixture's Home() inside this test; the steps run on the local
  // machine and not on the booted one.
  enum Step { Home, Table };
  struct Case {
    const char* name;
    std::set<std::string> missing;
    bool player;
    int runs;
    // With {Home, Table} and "books screen", Home must complete without a fault and only the Table
    // step is expected to fail.
    std::vector<Step> steps;  // the last one fails when `fails` names a part
    const char* fails;        // nullptr: every step completes
  } cases[] = {
      {"home without the level path", {"path"}, true, 0, {Home}, "level path screen"},
      {"leaving the menu without the books screen", {"books"}, true, 0, {Home, Table}, "books screen"},
      {"the table without its screen", {"table"}, true, 0, {Table}, "merge-table screen"},
      {"the first levels without the player", {}, false, 0, {Table}, "player"},
      {"six runs without the cages screen", {"cages"}, true, 6, {Table}, "meta-layer screen"},
      {"leaving the table without the cages screen", {"cages"}, true, 0, {Table, Home}, "meta-layer screen"},
      {"everything there", {}, true, 6, {Table, Home, Table}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    merge_test::FakeGameFactory world;
    // The fake world is new for each case, but the table, level manager and wallet belong to the
    // booted game and keep their state between cases. The run count is therefore set again for
    // each one.
    world.table = booted.Factory().MergeTable();
    world.levelManager = &Levels();
    world.wallet = booted.Factory().Wallet();
    world.player = c.player ? booted.Factory().Player() : nullptr;
    SomeScreens screens;
    screens.missing = c.missing;
    merge_test::NullLoadingPanel loading;
    GameStateMachine machine;
    States::MenuState menu(machine, world, screens, loading);
    States::MergeTableState table(world, screens);
    machine.RegisterState(menu);
    machine.RegisterState(table);
    Levels().SetRunsCompleted(c.runs);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      auto task = c.steps[i] == Home ? machine.Enter<States::MenuState, bool, bool>(false, false) : machine.Enter<States::MergeTableState>();
      ASSERT_TRUE(task.IsCompleted());
      const bool last = i + 1 == c.steps.size();
      if (last && c.fails) {
        ASSERT_TRUE(task.IsFaulted());
        try {
          // Result() rethrows the exception that failed the transition, and its message has to
          // contain the name of the missing part.
          task.Result();
        } catch (const std::exception& e) {
          EXPECT_NE(std::string(e.what()).find(c.fails), std::string::npos) << e.what();
        }
      } else {
        EXPECT_FALSE(task.IsFaulted()) << "step " << i;
      }
    }
  }
  // Past the first two levels the books are not consulted, so no player is needed.
  Levels().SetLastCompletedLevelIndex(1);
  // Makes level index 2 current, as in the first test. The fake world below is given neither a
  // player nor a wallet, yet the table must be entered and the books' screen shown.
  Levels().LoadNextLevel(true);
  merge_test::FakeGameFactory world;
  world.table = booted.Factory().MergeTable();
  world.levelManager = &Levels();
  SomeScreens screens;
  States::MergeTableState table(world, screens);
  GameStateMachine machine;
  machine.RegisterState(table);
  auto task = machine.Enter<States::MergeTableState>();
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_TRUE(screens.EnchantmentBooksCanvas()->ActiveSelf());
}

}  // namespace
}  // namespace world_test
