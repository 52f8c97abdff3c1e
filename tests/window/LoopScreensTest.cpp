// The screens of the runner's loop as a player sees them at 540 x 960: the level path, the run
// with its progress bar and hints, the boss banner, the end-of-run panel and the two popups.
// Each shot is checked for its main elements; with FORGERUN_KEEP_SHOTS set the PNGs are kept.
#include "SceneBuilders.h"
#include "WindowFixture.h"
#include "../game/EventAccess.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/UI/LevelUI/LevelCanvas.h"
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "Assets/Assets.h"
#include "Assets/Look/Palette.h"
#include "Assets/Screens/LevelScreens.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/ui/Canvas.h"

#include <optional>

namespace forgerun::window_tests {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace LevelUI = _1CodeBase::UI::LevelUI;
namespace Palette = Assets::Look::Palette;

// Takes ad requests and drops their callbacks uncalled, so a screen built on it gets no reward or
// closing signal back. Whatever a test sees on screen therefore comes from its own calls and the
// frames it runs.
class QuietAds : public _1CodeBase::Services::Ads::IAdsService {
 public:
  void ShowInterstitial(std::function<void()>) override {}
  void ShowRewardedAd(std::function<void(bool)>, _1CodeBase::Services::Ads::RewardedAdTypes) override {}
};

// Two books: the first filled already, the second half way with four runs to fill it.
class TwoBooks : public _1CodeBase::Services::StaticData::IStaticDataService {
 public:
  // Level 1 goes to _configs[0] with one run to unlock, level 2 to _configs[1] with four. The map
  // keeps the addresses of those array elements, so a copy of this object would still point into
  // the one it was copied from.
  TwoBooks() {
    for (int32_t level : {1, 2}) {
      auto& config = _configs[static_cast<std::size_t>(level - 1)];
      config.Level = level;
      config.LevelsToUnlock = level == 1 ? 1 : 4;
      _books[level] = &config;
    }
  }
  void Load() override {}
  // The book map is the one config with content here; the lookups from here to MergeTableConfig
  // answer null, so code driven by these tests must not need them.
  const _1CodeBase::StaticData::EnemyStaticData* ForEnemy(int32_t) const override { return nullptr; }
  const _1CodeBase::StaticData::IncomeStaticData* IncomeConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::PlayerStaticData* PlayerConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::MetaLayerStaticData* MetaLayerConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::FinishStaticData* FinishConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::DailyCalendarStaticData* DailyCalendarConfig() const override { return nullptr; }
  const _1CodeBase::StaticData::MergeTableStaticData* MergeTableConfig() const override { return nullptr; }
  // Hands out the member itself by reference, so this object has to live as long as anything that
  // keeps the map.
  const EnchantmentBookConfigMap& EnchantmentBookConfigs() const override { return _books; }

 private:
  // Storage for what _books points at. A fixed array keeps its elements in place, so the stored
  // addresses stay good while the map is filled.
  _1CodeBase::StaticData::EnchantmentBookStaticData _configs[2];
  EnchantmentBookConfigMap _books;
};

// Supplies the level manager alone: the other getters give null and the tasks finish without doing
// anything. The manager pointer is null until SetUp fills it in, which has to come before a screen
// is constructed on this factory.
class Factory : public _1CodeBase::Infrastructure::Factories::IGameFactory {
 public:
  LevelLogic::LevelManager* manager = nullptr;
  _1CodeBase::GameLogic::PlayerLogic::Player* Player() const override { return nullptr; }
  LevelLogic::LevelManager* LevelManager() const override { return manager; }
  _1CodeBase::GameLogic::MergeTableLogic::MergeTable* MergeTable() const override { return nullptr; }
  _1CodeBase::GameLogic::PlayerLogic::Wallet* Wallet() const override { return nullptr; }
  _1CodeBase::GameLogic::MetaLayerLogic::MetaLayer* MetaLayer() const override { return nullptr; }
  engine::Task<> WarmUp() override { co_return; }
  void CleanUp() override {}
  engine::Task<> InitializeGame() override { co_return; }
  engine::Task<> CreateLevelManager() override { co_return; }
};

class LoopScreensTest : public WindowTest {
 protected:
  // The base runs first because it provides _window. Without a window the rest is left out and
  // manager stays null. The sky background set here is also what the tests blend translucent
  // colours against, so changing it moves the expected values with it.
  void SetUp() override {
    WindowTest::SetUp();
    if (!_window) return;
    Assets::RegisterAll();
    engine::RenderSettings::BackgroundColor() = Palette::Sky;
    manager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    factory.manager = manager;
  }
  engine::SceneObject& Screen(const std::shared_ptr<engine::ObjectTemplate>& t) { return engine::Instantiate(*t); }
  // Call it after Shoot: it copies the shot.png that the latest shot left in _dir. The layout
  // check runs whether or not the picture is kept.
  void Keep(const char* name) {
    ExpectLayout(name);
    if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS")) {
      std::filesystem::create_directories(dir);
      // Overwriting lets the same folder serve run after run; without it copy_file fails once the
      // name exists.
      std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // A point well inside an element, clear of a centred label: a tenth in from its left edge.
  static glm::vec2 Inside(const engine::SceneObject& o, float across = 0.1f) {
    // Takes a fraction of the width and the middle of the height. A box starting at x 100 and 200
    // wide gives x 120 for 0.1 and x 200 for 0.5.
    const auto r = engine::ui::RectTransform::Of(o)->ScreenRect();
    return {r.min.x + r.size.x * across, r.min.y + r.size.y * 0.5f};
  }
  static glm::vec2 Centre(const engine::SceneObject& o) { return Inside(o, 0.5f); }
  // Compares red, green and blue and drops the alpha of the wanted colour. For a translucent
  // element the caller must pass the colour already blended with what lies behind it.
  void ExpectColour(const Shot& shot, glm::vec2 at, glm::vec4 colour, const std::string& what, float tolerance = 0.08f) {
    const glm::vec3 seen = shot.AtScreen(at);
    EXPECT_TRUE(Near(seen, glm::vec3(colour), tolerance)) << what << ": " << Show(seen) << " wanted " << Show(glm::vec3(colour));
  }
  void ExpectTextDrawn(const Shot& shot, const engine::SceneObject& o, const std::string& what) {
    // Somewhere along the middle of a text's box its glyphs differ from what lies behind them.
    const auto r = engine::ui::RectTransform::Of(o)->ScreenRect();
    // Once a glyph is found, seen stays true: the inner loop's condition then fails at once in the
    // rows that remain. A box with no width never enters that loop, so it counts as having no
    // text.
    bool seen = false;
    // Three heights are tried because one row may pass through a gap in the glyphs.
    for (float row : {0.3f, 0.5f, 0.7f}) {
      const float y = r.min.y + r.size.y * row;
      // One pixel in from the left edge stands for the background of that row, so the backdrop
      // should be fairly even across the box. The difference is a length over three channels: a
      // shift of 0.2 in each gives about 0.35 and counts as text, one of 0.15 gives about 0.26 and
      // does not.
      const glm::vec3 edge = shot.AtScreen({r.min.x + 1.0f, y});
      for (float x = r.min.x; x < r.min.x + r.size.x && !seen; x += 1.0f)
        seen = glm::length(shot.AtScreen({x, y}) - edge) > 0.3f;
    }
    EXPECT_TRUE(seen) << what << " shows no text";
  }

  // The data folder outlives everything that saves into it.
  engine::TemporaryDataDirectory data{"forgerun-window"};
  _1CodeBase::Services::SaveLoad::SaveLoadService saves;
  TwoBooks bookConfigs;
  // Empty until Make emplaces it. It is built on saves and declared after it, so it is destroyed
  // first.
  std::optional<_1CodeBase::GameLogic::PlayerLogic::Wallet> wallet;
  Factory factory;
  QuietAds ads;
  LevelLogic::LevelManager* manager = nullptr;
};

// Drives the level list from a manager whose values are set by hand, then compares one completed
// icon with the current one. Five completed runs in the stage are what should bring up the boss
// mark.
TEST_F(LoopScreensTest, TheLevelPathMarksTheCurrentLevelAndABossRun) {
  auto& screen = Screen(Assets::Screens::LevelManagerCanvasTemplate());
  auto& list = *screen.GetComponent<LevelUI::LevelsListUI>();
  list.Construct(factory);
  manager->SetCurrentLevelIndex(6);
  manager->SetCurrentStageRunsCompleted(5);
  // Sent after both values are set, so a listener that reads the manager finds level index 6 and
  // five runs done.
  LevelLogic::LevelManagerTestAccess::LevelIndexLoaded(6);
  Shot shot = Shoot(3);
  Keep("level-path.png");
  // With level index 6 the current level sits in slot 4 of the list and slot 3 before it holds a
  // completed one. The two checks expect different icon colours, which is how a shifted path would
  // show.
  auto& current = list._levelIcons[4]->Object();
  ExpectColour(shot, Inside(*current.FindChild("LevelIcon"), 0.2f), Palette::ButtonAlt, "current icon");
  ExpectColour(shot, Inside(*list._levelIcons[3]->LevelIcon->Object().Parent()->FindChild("LevelIcon"), 0.2f),
               Palette::Button, "completed icon");
  ExpectColour(shot, Inside(*current.FindChild("BossLevelIcon"), 0.3f), Palette::Boss, "boss mark", 0.12f);
  ExpectColour(shot, Inside(*screen.FindChild("Button")), Palette::Button, "play button");
  ExpectTextDrawn(shot, *current.FindChild("LevelIndex"), "level number");
  ExpectTextDrawn(shot, *screen.FindChild("Button")->FindChild("Text"), "PLAY");
}

// Plain pointers to an object in the scene and a component on it; neither is owned here.
struct LevelScreen {
  engine::SceneObject* screen;
  LevelLogic::LevelFinishUI* finish;
};

// Adds the run's screen and its services to the fixture. Make builds the canvas, Level builds a
// run for it to react to, and the tests that use both call Make first so the screen is there when
// the run starts.
class LevelCanvasShots : public LoopScreensTest {
 protected:
  LevelScreen Make() {
    auto& screen = Screen(Assets::Screens::LevelCanvasTemplate());
    // The saved book progress is filled in before the wallet and the books are built on saves.
    // Book one is unlocked and full, book two is at 0.5, and since that one takes four runs, a
    // further run brings it to 0.5 + 1/4 = 0.75.
    saves.EnchantmentBooksData().EnchantmentBookUnlockStatuses = {true, false};
    saves.EnchantmentBooksData().EnchantmentBookPercentagesCompleted = {1.0f, 0.5f};
    // Has to come before the books are constructed, because they are given *wallet and an empty
    // optional must not be dereferenced.
    wallet.emplace(saves);
    auto* books = &engine::SceneObject::Create("Books").AddComponent<_1CodeBase::GameLogic::EnchantmentBooksLogic::EnchantmentBooks>();
    books->Construct(saves, bookConfigs, *wallet);
    screen.GetComponent<LevelLogic::LevelRewardUI>()->Construct(ads);
    auto* finish = screen.GetComponent<LevelLogic::LevelFinishUI>();
    finish->Construct(*books, ads);
    return {&screen, finish};
  }
  // Puts the run and its reward on one new object. Index and the boss flag are set before the
  // reward is initialized with the level, so it can read them from the start.
  LevelLogic::Level& Level(bool boss = false) {
    auto& object = engine::SceneObject::Create("Level");
    auto& level = object.AddComponent<LevelLogic::Level>();
    auto& reward = object.AddComponent<LevelLogic::LevelReward>();
    // Counted from zero: index 6 is shown to the player as level 7.
    level.Index = 6;
    level.IsBossLevel = boss;
    reward.Initialize(*manager, level);
    return level;
  }
};

TEST_F(LevelCanvasShots, TheRunShowsItsProgressBarAndTheSwipeHint) {
  auto s = Make();
  auto& tutorials = Screen(Assets::Screens::TutorialCanvasTemplate());
  auto& level = Level();
  level.StartLevel();
  auto& hint = *tutorials.GetComponent<_1CodeBase::UI::Tutorials::MovementTutorialUI>();
  // Switched on directly, so the picture does not depend on the conditions under which the
  // tutorial would open by itself.
  hint._tutorial->SetActive(true);
  Shot shot = Shoot(3);
  Keep("run.png");
  auto& bar = *s.screen->FindChild("LevelProgressBar");
  EXPECT_TRUE(bar.ActiveSelf());
  // Sampled near the right end, which the fill has not reached at the start of a run. The back is
  // translucent, so the wanted colour is its share plus the sky's: with an alpha of 0.6 that would
  // be 0.6 of the bar and 0.4 of the sky.
  ExpectColour(shot, Inside(bar, 0.95f), Palette::BarBack * Palette::BarBack.a + Palette::Sky * (1 - Palette::BarBack.a),
               "progress bar", 0.12f);
  ExpectColour(shot, Centre(hint._handIcon->Object()), {1.0f, 0.93f, 0.84f, 1.0f}, "hand", 0.2f);
  ExpectTextDrawn(shot, *hint._tutorial->FindChild("TutorialTextHolder")->FindChild("TutorialText"), "swipe text");
}

TEST_F(LevelCanvasShots, ABossRunOpensWithItsBannerAndItsFinishWithTheAimingHint) {
  auto s = Make();
  auto& tutorials = Screen(Assets::Screens::TutorialCanvasTemplate());
  Level(true).StartLevel();
  auto& hint = *tutorials.GetComponent<_1CodeBase::UI::Tutorials::FinishTutorialUI>();
  hint._tutorial->SetActive(true);
  // Lets 50 frames of game time pass before the shot, so the intro is under way. The banner must
  // still be active after them.
  for (int i = 0; i < 50; ++i) _driver->Frame(engine::WindowDriver::kFrameDelta);
  Shot shot = Shoot(2);
  Keep("boss.png");
  auto& banner = *s.screen->FindChild("BossLevelIntro")->FindChild("BossIntroPanel");
  EXPECT_TRUE(banner.ActiveSelf());
  ExpectTextDrawn(shot, *banner.FindChild("Text"), "BOSS FIGHT");
  ExpectTextDrawn(shot, *hint._tutorial->FindChild("TutorialTextHolder")->FindChild("TutorialText"), "aim text");
}

TEST_F(LevelCanvasShots, TheEndOfRunPanelShowsResultBookBarRewardAndChoices) {
  auto s = Make();
  auto& level = Level();
  level.StartLevel();
  // Marked as completed before the finish is announced, since the result text checked below has to
  // report a completed level.
  level.SetIsCompleted(true);
  level.OnLevelFinish();
  // A zero delay asks for the panel straight away; the 70 frames after it give the panel and its
  // contents time to settle before the shot.
  s.finish->EnablePanelWithDelay(0.0f);
  for (int i = 0; i < 70; ++i) _driver->Frame(engine::WindowDriver::kFrameDelta);
  // Shown by hand before the shot, so the test need not wait for the moment the screen would offer
  // it.
  s.finish->_noThanksButton->Object().SetActive(true);
  Shot shot = Shoot(2);
  Keep("end-of-run.png");
  auto& panel = *s.finish->_panel;
  // Stops the test here if the panel is hidden, as the samples below would then be read from
  // whatever lies behind it.
  ASSERT_TRUE(panel.ActiveSelf());
  ExpectTextDrawn(shot, s.finish->_levelResultText->Object(), "result");
  EXPECT_EQ(s.finish->_levelResultText->GetText(), "Level 7 completed!");
  ExpectColour(shot, Inside(s.finish->_adButton->Object()), Palette::Button, "ad button");
  ExpectTextDrawn(shot, s.finish->_adButtonText->Object(), "MULTIPLY");
  ExpectColour(shot, Inside(s.finish->_noThanksButton->Object()), Palette::ButtonDisabled, "no thanks");
  ExpectTextDrawn(shot, s.finish->_percentageText->Object(), "percentage");
  // Book two's saved 0.5 plus one of its four runs: 0.5 + 0.25 = 75%. Changing the saved share in
  // Make or LevelsToUnlock in TwoBooks changes this text.
  EXPECT_EQ(s.finish->_percentageText->GetText(), "75%");
  auto& bar = *panel.FindChild("MultiplierBar");
  // Close to the tile's left edge, to keep the sample off its label.
  ExpectColour(shot, Inside(*bar.FindChild("Multiplier_x5_2"), 0.08f), {1.0f, 0.72f, 0.2f, 1.0f}, "x5 tile", 0.12f);
  ExpectTextDrawn(shot, *panel.FindChild("Reward")->FindChild("AmountText"), "amount");
}

TEST_F(LevelCanvasShots, AStagesLastRunAnnouncesTheStageWhileThePanelWaits) {
  auto s = Make();
  auto& level = Level();
  level.StartLevel();
  // Announces the end of the stage without going through OnLevelFinish, so the banner and the
  // hidden progress bar are checked as answers to this call alone.
  level.OnStageCompleted();
  Shot shot = Shoot(3);
  Keep("stage-finish.png");
  auto& banner = *s.finish->_stageCompletedPanel;
  ASSERT_TRUE(banner.ActiveSelf());
  EXPECT_FALSE(s.screen->FindChild("LevelProgressBar")->ActiveSelf()) << "the run is over";
  // The banner is translucent too, so the wanted colour is mixed with the sky by its alpha, and
  // the sample is taken 3% in from the left, ahead of the text.
  ExpectColour(shot, Inside(banner, 0.03f), Palette::PanelDark * Palette::PanelDark.a + Palette::Sky * (1 - Palette::PanelDark.a),
               "banner", 0.1f);
  ExpectTextDrawn(shot, *banner.FindChild("Text"), "STAGE COMPLETED!");
}

TEST_F(LevelCanvasShots, ThePopupsOfferTheirBoosts) {
  struct Case {
    const char* holder;
    const char* shotName;
    // Serves both as the name of the child to look up and as the label in a failure message.
    const char* text;
  } cases[] = {{"WatchAdForSwordsAddPopup", "popup-add-swords.png", "AddSwordsText"},
               {"WatchAdForSwordUpgradePopup", "popup-upgrade.png", "UpgradeSwordsText"}};
  auto s = Make();
  for (const Case& c : cases) {
    auto& popup = *s.screen->FindChild(c.holder)->FindChild("Popup");
    popup.SetActive(true);
    // The popup and its decline button are both activated by hand before the shot, so neither
    // depends on the popup's own timing.
    popup.FindChild("NoThanksButton")->SetActive(true);
    Shot shot = Shoot(2);
    Keep(c.shotName);
    ExpectColour(shot, Inside(*popup.FindChild("Card"), 0.05f), Palette::Panel, c.holder, 0.1f);
    ExpectColour(shot, Inside(*popup.FindChild("WatchAdButton")), Palette::Button, "watch button");
    ExpectTextDrawn(shot, *popup.FindChild(c.text), c.text);
    ExpectTextDrawn(shot, *popup.FindChild("NoThanksButton")->FindChild("Text"), "no thanks");
    // Closed again before the next case, so the second popup is not drawn together with the first.
    popup.SetActive(false);
  }
}

// Needs the tutorial canvas alone, so Make is not called and wallet stays empty.
TEST_F(LevelCanvasShots, TheMergeHintPointsWithItsHandAndText) {
  auto& tutorials = Screen(Assets::Screens::TutorialCanvasTemplate());
  auto& merge = *tutorials.GetComponent<_1CodeBase::UI::Tutorials::MergeTutorialUI>();
  merge._tutorial->SetActive(true);
  Shot shot = Shoot(2);
  Keep("merge-tutorial.png");
  // The wide tolerance leaves room for shading in the hand's picture; the same colour and
  // tolerance are used for the swipe hint.
  ExpectColour(shot, Centre(merge._handIcon->Object()), {1.0f, 0.93f, 0.84f, 1.0f}, "hand", 0.2f);
  ExpectTextDrawn(shot, merge._tutorialText->Object(), "hint text");
}

}  // namespace
}  // namespace forgerun::window_tests
