/*
 * Drives the level path screen, the in-run progress bar and the play button through their
 * templates in a GameHarness and checks what they show. The path tests share a fixture that hands
 * the screen's list a level manager through a fake factory, then causes redraws by raising the
 * level-loaded event. What the icons show is read back as short strings, so one table row can
 * state a whole picture. The bar tests follow a Level from its start to its end, and the button
 * test boots the game and clicks through to the merge table state.
 */
#include "engine/ui/Image.h"
#include "1CodeBase/Misc/LevelProgressBar.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/UI/LevelUI/LevelCanvas.h"
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "1CodeBase/UI/LevelUI/PlayButtonUI.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/physics/BoxCollider.h"
#include "game/EventAccess.h"
#include "game/loop/LoopTestSupport.h"
#include "game/track/TrackTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

namespace forgerun::testing::loop {
namespace {

namespace LevelUI = _1CodeBase::UI::LevelUI;
namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;

class LevelPath : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &Instantiate(Assets::Screens::LevelManagerCanvasTemplate());
    list = screen->GetComponent<LevelUI::LevelsListUI>();
    manager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    // The list is given the factory, not the manager, so the manager is put there before Construct
    // can ask for it.
    factory.levelManager = manager;
    list->Construct(factory);
  }
  // As the level manager announces a loaded level: its counters are set first.
  void Load(int current, int stageRuns) {
    manager->SetCurrentStageRunsCompleted(stageRuns);
    manager->SetCurrentLevelIndex(current);
    // Raises the event directly, so a redraw needs no level to be laid.
    LevelLogic::LevelManagerTestAccess::LevelIndexLoaded(current);
  }
  LevelUI::LevelIconUI& Icon(int i) { return *list->_levelIcons[i]; }
  std::string Numbers() {
    std::string out;
    for (int i = 0; i < 5; ++i) out += (i ? " " : "") + Icon(i).LevelIndex->GetText();
    return out;
  }
  // c: current, n: next, d: done; then the boss marks: P purple, O orange, - none.
  std::string Look() {
    std::string out;
    for (int i = 0; i < 5; ++i) {
      auto sprite = Icon(i).LevelIcon->GetSprite();
      // A sprite that is neither the current nor the completed one reads as n.
      out += sprite == list->_currentLevelIcon ? 'c' : sprite == list->_completedLevelIcon ? 'd' : 'n';
    }
    out += ' ';
    for (int i = 0; i < 5; ++i) {
      auto& mark = *Icon(i).BossLevelIcon;
      auto sprite = mark.GetComponent<engine::ui::Image>()->GetSprite();
      // A hidden mark reads as - whatever sprite it holds; a visible one that is not orange reads
      // as P.
      out += !mark.ActiveSelf() ? '-' : sprite == Icon(i).OrangeBossLevelSprite ? 'O' : 'P';
    }
    return out;
  }
  int Pointers() {
    int on = 0;
    // Adds two flags per icon, so one lit pointer and one lit glow make 2.
    for (int i = 0; i < 5; ++i) on += Icon(i).CurrentLevelPointer->Object().ActiveSelf() + Icon(i).LevelIconGlow->ActiveSelf();
    return on;
  }

  // Declared first, so it is constructed before the factory and destroyed after it. The raw
  // pointers below do not own their objects.
  GameHarness game;
  FakeGameFactory factory;
  engine::SceneObject* screen = nullptr;
  LevelUI::LevelsListUI* list = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
};

// The numbers start at max(0, current - 4) + 1: index 12 gives 9 to 13 with the current level
// last, index 3 gives 1 to 5 with it fourth. In these rows a purple mark belongs at index current
// - stageRuns + 5 and an orange one at current - stageRuns + 10, shown if the window holds it:
// {12, 9} puts purple at 8, the first icon; {12, 10} puts orange at 12, the last; {4, 4} puts
// purple at 5, just outside.
TEST_F(LevelPath, RedrawsTheWindowOfIconsAroundTheCurrentLevel) {
  struct Case {
    int current, stageRuns;
    std::string numbers, look;
  } cases[] = {
      {0, 0, "1 2 3 4 5", "cnnnn -----"},
      {4, 4, "1 2 3 4 5", "ddddc -----"},
      {5, 5, "2 3 4 5 6", "ddddc ----P"},
      {3, 3, "1 2 3 4 5", "dddcn -----"},
      {3, 4, "1 2 3 4 5", "dddcn ----P"},
      {12, 9, "9 10 11 12 13", "ddddc P----"},
      {12, 10, "9 10 11 12 13", "ddddc ----O"},
      {12, 1, "9 10 11 12 13", "ddddc -----"},
  };
  for (const Case& c : cases) {
    Load(c.current, c.stageRuns);
    EXPECT_EQ(Numbers(), c.numbers) << c.current << "/" << c.stageRuns;
    EXPECT_EQ(Look(), c.look) << c.current << "/" << c.stageRuns;
    EXPECT_EQ(Pointers(), 2) << "one pointer and one glow";
    // Slot of the current level: index 3 sits in slot 3, but from index 4 on the window slides and
    // it stays in slot 4.
    const int current = std::min(c.current, 4);
    auto& viewport = *list->_scrollRect->Viewport();
    EXPECT_NEAR(Icon(current).GetTransform().Position().y, viewport.Position().y, 1.0f)
        << "the current icon lines up with the viewport";
  }
}

TEST_F(LevelPath, ThePointerBobsFromItsRestPositionAtEveryRedraw) {
  auto& pointer = *Icon(4).CurrentLevelPointer;
  const float rest = pointer.AnchoredPosition().y;
  // Levels 5 to 8 all sit in the last slot, so the same pointer is restarted at each redraw. If a
  // redraw took the pointer's height at that moment as its new rest, the peak measured below would
  // climb past rest + 15.
  for (int c = 5; c < 9; ++c) {
    Load(c, c);
    game.StepSeconds(0.37);
  }
  float highest = rest;
  for (int f = 0; f < 80; ++f) {
    game.Step();
    highest = std::max(highest, pointer.AnchoredPosition().y);
  }
  EXPECT_NEAR(highest, rest + 15.0f, 0.5f) << "the bob never creeps upwards";
  EXPECT_GT(highest, rest + 14.0f);
}

TEST_F(LevelPath, APathOfTooFewIconsSaysSoAndDrawsNothing) {
  auto& root = engine::SceneObject::Create("LevelManager_Canvas");
  engine::ui::RectTransform::Ensure(root);
  // Kept inactive while the icons are added, so the component already holds its three when the
  // object is switched on and the error is expected.
  root.SetActive(false);
  auto& few = root.AddComponent<LevelUI::LevelsListUI>();
  for (int i = 0; i < 3; ++i) few._levelIcons.emplace_back(&Icon(i));
  root.SetActive(true);
  EXPECT_EQ(game.Errors().size(), 1u);
  few.Construct(factory);
  Load(6, 6);  // the template's path is drawn too; the short one must not fail
  EXPECT_EQ(Numbers(), "3 4 5 6 7");
}

TEST(LevelProgressBar, ShowsOnlyWhileTheSwordsRun) {
  GameHarness game;
  auto& screen = Instantiate(Assets::Screens::LevelCanvasTemplate());
  auto& bar = *screen.GetComponent<LevelUI::LevelCanvas>()->_levelProgressBar;
  auto& level = engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
  EXPECT_FALSE(bar.ActiveSelf());
  level.StartLevel();
  EXPECT_TRUE(bar.ActiveSelf());
  auto& finish = engine::SceneObject::Create("Finish");
  // The collider is a trigger before Finish is added, so the crowd passes into it instead of being
  // stopped.
  finish.AddComponent<engine::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
  finish.AddComponent<_1CodeBase::GameLogic::FinishLogic::Finish>();
  track::CrowdEnters(game, finish);
  EXPECT_FALSE(bar.ActiveSelf());
  auto& lost = engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>();
  // This level ends through OnLevelFinish alone, with no crowd touching a finish.
  lost.StartLevel();
  lost.OnLevelFinish();
  EXPECT_FALSE(bar.ActiveSelf()) << "a run lost before the finish hides it too";
}

// What the bar shows while the swords run: this part of the level map and the next.
TEST(LevelProgressBar, ShowsTheCurrentAndTheNextLevelsIcons) {
  GameHarness game;
  auto& screen = Instantiate(Assets::Screens::LevelCanvasTemplate());
  auto& bar = *screen.GetComponent<LevelUI::LevelCanvas>()->_levelProgressBar;
  auto* progress = bar.GetComponent<_1CodeBase::Misc::LevelProgressBar>();
  ASSERT_NE(progress, nullptr) << "the bar the run shows is the level progress bar";
  ASSERT_GE(progress->_levelIcons.size(), 2u);
  ASSERT_TRUE(progress->_currentLevelIcon && progress->_nextLevelIcon);
  engine::SceneObject::Create("Level").AddComponent<LevelLogic::Level>().StartLevel();
  ASSERT_TRUE(bar.ActiveInHierarchy());
  EXPECT_TRUE(progress->_currentLevelIcon->Object().ActiveInHierarchy());
  EXPECT_TRUE(progress->_nextLevelIcon->Object().ActiveInHierarchy());
  // As its operation picks them for a fresh game, and the same after it runs.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(progress->_currentLevelIcon->GetSprite(), progress->_levelIcons[0]) << pass;
    EXPECT_EQ(progress->_nextLevelIcon->GetSprite(), progress->_levelIcons[1]) << pass;
    progress->CategorizeSlots();
  }
  // With equal sprites the checks above could not tell the two slots apart.
  EXPECT_NE(progress->_levelIcons[0], progress->_levelIcons[1]);
  // Nothing fills it: no filled image under it.
  for (auto* image : bar.FindComponentsInChildren<engine::ui::Image>(true))
    EXPECT_NE(image->GetType(), engine::ui::Image::Type::Filled) << image->Object().Name();
  EXPECT_TRUE(game.Errors().empty());
}

TEST(PlayButton, LeadsToTheMergeTable) {
  GameHarness game;
  game.Boot();
  // The whole boot: the merge table needs its world.
  auto& machine = game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>();
  // The cast gives null for other states, so this steps until the merge table is current, for at
  // most 600 frames.
  ASSERT_TRUE(game.StepUntil(
      [&] {
        return dynamic_cast<_1CodeBase::Infrastructure::StateManagement::States::MergeTableState*>(machine.CurrentState()) !=
               nullptr;
      },
      600));
  auto& screen = Instantiate(Assets::Screens::LevelManagerCanvasTemplate());
  auto& play = *screen.GetComponent<_1CodeBase::UI::LevelUI::PlayButtonUI>();
  play.Construct(game.Container().Resolve<_1CodeBase::Infrastructure::StateManagement::GameStateMachine>());
  int entered = 0;
  // Subscribed after the boot has already entered this state, so the count holds just what the
  // click causes. No frame is stepped before the check: the state must be entered within the click
  // itself.
  auto sub = _1CodeBase::Infrastructure::StateManagement::States::MergeTableState::OnEntered.Subscribe([&] { ++entered; });
  Click(play._button.Get());
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace forgerun::testing::loop
