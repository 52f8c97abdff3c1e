/*
 * Plays runs to their end against the real level finish panel and checks its timing, reward
 * claims, ad requests and book progress. The fixture builds the screen from its template with fake
 * ads and fake static data, but with the real save service, wallet and books. Run() ends a level,
 * which starts a showing; the tests then step game time, click buttons or call their handlers, and
 * answer the ads by hand. Subscriptions record what the panel announces. A showing is closed by a
 * claim or a decline before the next run begins.
 */
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "Assets/Screens/LevelScreens.h"
#include "game/MetaTestSupport.h"
#include "game/loop/LoopTestSupport.h"
#include "harness/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace forgerun::testing::loop {
namespace {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace Books = _1CodeBase::GameLogic::EnchantmentBooksLogic;
using LevelLogic::LevelFinishUI;

// The level screen from its template, constructed as the screen factory does, with a level
// manager and the player's books.
class EndOfRun : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = &Instantiate(Assets::Screens::LevelCanvasTemplate());
    rewardUI = screen->GetComponent<LevelLogic::LevelRewardUI>();
    finish = screen->GetComponent<LevelFinishUI>();
    auto& managerObject = engine::SceneObject::Create("LevelManager");
    manager = &managerObject.AddComponent<LevelLogic::LevelManager>();
    // Must exist before BuildBooks(), which dereferences it.
    wallet.emplace(saves);
    rewardUI->Construct(ads);
    // An empty list adds no book at all, not even a completed level 1, so tests that do not call
    // BuildBooks() themselves run without books.
    BuildBooks({});
    shown = LevelFinishUI::OnLevelFinishPanelShown.Subscribe([this] { ++shownCount; });
    hidden = LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](LevelLogic::Level* l) { hiddenLevels.push_back(l); });
    // Records the amount at the moment of the claim, since the reward can change again with a
    // later run.
    claimed = LevelLogic::LevelRewardUI::OnLevelRewardClaimed.Subscribe(
        [this](LevelLogic::LevelRewardUI* ui) { claims.push_back(ui->Reward->Amount()); });
  }

  // The player's books from (level, runs that fill it) pairs, built from their configurations as
  // the world builds them, and handed to the panel. A level 1 not given is there already completed,
  // so that its free claim stays out of the way.
  void BuildBooks(const std::vector<std::pair<int, int>>& levels,
                  const std::function<void(_1CodeBase::StaticData::EnchantmentBookStaticData&)>& edit = {}) {
    // Each call adds a new set of configurations and keeps the older ones, because books from an
    // earlier call still exist. Holding them by pointer keeps their addresses fixed when the
    // vector grows.
    auto& configs = *statics.emplace_back(std::make_unique<FakeStaticData>());
    // Starts true for an empty list, which switches off the extra level 1 book below.
    bool hasFirst = levels.empty();
    for (auto [level, runs] : levels) {
      auto& config = configs.AddBook(level);
      config.LevelsToUnlock = runs;
      if (edit) edit(config);
      hasFirst = hasFirst || level == 1;
    }
    // For {{2, 7}, {3, 5}} this adds a level 1 book with a single run, as neither pair names one.
    if (!hasFirst) configs.AddBook(1).LevelsToUnlock = 1;
    books = &engine::SceneObject::Create("Books").AddComponent<Books::EnchantmentBooks>();
    books->Construct(saves, configs, *wallet);
    // Has to follow Construct(), which makes the books that FindBook() looks up.
    if (!hasFirst) {
      books->FindBook(1)->SetPercentageCompleted(1.0f);
      books->FindBook(1)->SetIsCompleted(true);
    }
    // Runs again on each call, so the panel moves from the earlier books to the new ones.
    finish->Construct(*books, ads);
  }
  // The level must be one that BuildBooks() has set up, as the result is dereferenced unchecked.
  Books::EnchantmentBook& Book(int level) { return *books->FindBook(level); }

  // A run from start to its end; the level object stays until the test ends.
  LevelLogic::Level& Run(bool completed, int index = 3, bool boss = false, bool stage = false) {
    auto& object = engine::SceneObject::Create("Level");
    auto& level = object.AddComponent<LevelLogic::Level>();
    auto& reward = object.AddComponent<LevelLogic::LevelReward>();
    // Set before Initialize(). At the default index of 3 the tests expect payouts based on these
    // 40, while at index 1 they expect 25.
    reward.BaseAmount = 40;
    // Counts from zero, so index 3 is shown as "Level 4".
    level.Index = index;
    level.IsBossLevel = boss;
    reward.Initialize(*manager, level);
    level.StartLevel();
    // The outcome must be known before the level ends, because the panel's text and delay depend
    // on it.
    level.SetIsCompleted(completed);
    if (stage)
      level.OnStageCompleted();
    else
      level.OnLevelFinish();
    return level;
  }

  engine::SceneObject& Panel() { return *finish->_panel; }
  engine::SceneObject& NoThanks() { return finish->_noThanksButton->Object(); }
  std::string Text(const engine::Ref<engine::ui::Text>& t) { return t->GetText(); }

  GameHarness game;
  FakeAdsService ads;
  engine::SceneObject* screen = nullptr;
  LevelLogic::LevelRewardUI* rewardUI = nullptr;
  LevelFinishUI* finish = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
  _1CodeBase::Services::SaveLoad::SaveLoadService saves;
  // Optional so that SetUp can build it in place; it stays empty until then.
  std::optional<_1CodeBase::GameLogic::PlayerLogic::Wallet> wallet;
  std::vector<std::unique_ptr<FakeStaticData>> statics;
  Books::EnchantmentBooks* books = nullptr;
  int shownCount = 0;
  std::vector<LevelLogic::Level*> hiddenLevels;
  std::vector<int> claims;
  // Declared last and so destroyed first, before the counter and the lists that the handlers write
  // to.
  engine::Subscription shown, hidden, claimed;
};

// One screen serves all five cases. A boss win shows the panel after one second, a finished stage
// after three and the other outcomes after two.
TEST_F(EndOfRun, ThePanelShowsAfterTheOutcomesDelayOffersNoThanksTwoSecondsLaterAndHidesTwoSecondsAfterAClaim) {
  struct Case {
    bool completed, boss, stage;
    float delay;
    std::string text;
  } cases[] = {
      {true, true, false, 1.0f, "BOSS Level completed!"},
      {false, true, false, 2.0f, "BOSS Level failed :("},
      {true, false, false, 2.0f, "Level 4 completed!"},
      {false, false, false, 2.0f, "Level 4 failed :("},
      {true, false, true, 3.0f, "Level 4 completed!"},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the subscriptions live as long as the fixture and would otherwise
    // add up.
    shownCount = 0;
    hiddenLevels.clear();
    auto& level = Run(c.completed, 3, c.boss, c.stage);
    EXPECT_EQ(Text(finish->_levelResultText), c.text);
    EXPECT_EQ(finish->_stageCompletedPanel->ActiveSelf(), c.stage) << "the banner waits with the stage's run";
    // Brackets the delay from both sides: for a delay of 1.0 the panel is still hidden at 0.9 and
    // visible at 1.1.
    game.StepSeconds(c.delay - 0.1);
    EXPECT_FALSE(Panel().ActiveSelf()) << c.text;
    game.StepSeconds(0.2);
    EXPECT_TRUE(Panel().ActiveSelf()) << c.text;
    EXPECT_EQ(shownCount, 1);
    EXPECT_FALSE(finish->_stageCompletedPanel->ActiveSelf());
    EXPECT_FALSE(NoThanks().ActiveSelf());
    game.StepSeconds(2.0);
    ASSERT_TRUE(NoThanks().ActiveSelf()) << c.text;
    Click(finish->_noThanksButton.Get());
    // The count is one in each case, so closing the interstitial below must also clear it from the
    // list.
    EXPECT_EQ(ads.interstitials.size(), 1u) << "declining asks for an interstitial";
    ads.CloseInterstitial();
    // Brackets the two seconds to hiding in the same way, at 1.9 and 2.1 after the click.
    game.StepSeconds(1.9);
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_TRUE(hiddenLevels.empty());
    game.StepSeconds(0.2);
    EXPECT_FALSE(Panel().ActiveSelf());
    // The announcement must carry the very level that ended, not just arrive once.
    EXPECT_EQ(hiddenLevels, std::vector<LevelLogic::Level*>{&level});
  }
}

TEST_F(EndOfRun, OneClaimPerShowingAndTheAdButtonIsOffWhileItsAdIsOut) {
  Run(true);
  // Past the two seconds to the panel and the two more to the no thanks button, so both choices
  // are on offer.
  game.StepSeconds(4.5);
  auto* adButton = finish->_adButton.Get();
  Click(adButton);
  ASSERT_EQ(ads.rewarded.size(), 1u);
  EXPECT_EQ(ads.rewarded[0].type, Ads::RewardedAdTypes::LevelFinishMultiplyReward);
  EXPECT_FALSE(adButton->Interactable());
  // A click on a disabled button tests the button, while the direct calls below skip it and test
  // the handlers' own checks.
  Click(adButton);
  // The buttons are off now; their handlers must hold on their own too.
  finish->OnAdButtonClicked();
  finish->OnNoThanksClicked();
  EXPECT_EQ(ads.rewarded.size(), 1u) << "no second request while one is out";
  EXPECT_TRUE(claims.empty()) << "no decline while the ad is out";
  ads.AnswerRewarded(false);
  EXPECT_TRUE(adButton->Interactable());
  EXPECT_TRUE(adButton->Object().ActiveSelf());
  EXPECT_TRUE(NoThanks().ActiveSelf()) << "an unearned reward brings the choice back";
  Click(finish->_noThanksButton.Get());
  // The decline counts as a claim too, as it pays the unmultiplied reward.
  ASSERT_EQ(claims.size(), 1u);
  ads.AnswerRewarded(true);  // a late second answer to the first request
  EXPECT_EQ(claims.size(), 1u) << "a late answer after no thanks pays nothing";

  // The next showing: an answer left over from this one changes nothing there either.
  game.StepSeconds(2.5);
  Run(true);
  game.StepSeconds(2.5);
  Click(adButton);
  Click(adButton);
  finish->OnAdButtonClicked();
  // Two in total: one from the first showing and one from this one, despite two clicks and a
  // direct call.
  ASSERT_EQ(ads.rewarded.size(), 2u);
  // Index 1 picks the second request. Answering it twice must take the claims from one to two and
  // no further.
  ads.AnswerRewarded(true, 1);
  ads.AnswerRewarded(true, 1);
  EXPECT_EQ(claims.size(), 2u) << "one claim per showing";
  EXPECT_FALSE(adButton->Object().ActiveSelf());
}

TEST_F(EndOfRun, TheTileUnderThePointerMultipliesTheRewardUntilTheAdButtonStopsIt) {
  manager->SetCurrentStageRunsCompleted(7);  // 2x for the stage's progress
  Run(true);
  EXPECT_EQ(Text(rewardUI->AmountText), "80") << "the base amount times the progress multiplier";
  // Two seconds until the panel shows, then one more for the pointer to move.
  game.StepSeconds(2.0 + 1.0);
  auto* pointer = screen->FindComponentInChildren<LevelLogic::LevelRewardMultiplier>();
  ASSERT_NE(pointer, nullptr);
  // Read once, with no frame stepped before the click, so the same factor must hold for the claim.
  // A factor of 3 would make it 80 * 3 = 240.
  const int m = pointer->Multiplier();
  EXPECT_GE(m, 2);
  EXPECT_EQ(rewardUI->Reward->Amount(), 80 * m);
  Click(finish->_adButton.Get());
  // Taken after the click; a second of game time must then leave the pointer where it is.
  const float x = engine::ui::RectTransform::Of(pointer->Object())->AnchoredPosition().x;
  game.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(pointer->Object())->AnchoredPosition().x, x) << "the pointer stays";
  ads.AnswerRewarded(true);
  ASSERT_EQ(claims, std::vector<int>{80 * m});
}

TEST_F(EndOfRun, DecliningPaysTheBaseAndShowsIt) {
  Run(false, 1);  // the second level pays a base of 25
  // Long enough for the no thanks button, which comes about four seconds after a run like this
  // one.
  game.StepSeconds(5.0);
  Click(finish->_noThanksButton.Get());
  EXPECT_EQ(claims, std::vector<int>{25});
  EXPECT_EQ(Text(rewardUI->AmountText), "25");
}

// Counts a book's runs one by one and checks that the completing one is the last, neither sooner
// nor later. The loop steps no frames, so the result cannot depend on the panel's animation.
TEST_F(EndOfRun, ABookCompletesOnExactlyItsLastRunWhateverItsStepCount) {
  // A step of 1/4 is exact in binary but those of 1/7, 1/78, 1/90 and 1/102 are not, so their
  // float sums may end slightly beside 1.
  for (int n : {4, 7, 78, 90, 102}) {
    // The second book is there to receive the run that follows the first one's completion.
    BuildBooks({{2, n}, {3, 5}});
    auto* book = &Book(2);
    int lastPercent = -1;
    for (int run = 1; run <= n; ++run) {
      // Odd runs fail and even ones succeed, yet both must fill the book.
      Run(run % 2 == 0);
      EXPECT_EQ(finish->RewardCompleted(), run == n) << n << " run " << run;
      EXPECT_EQ(Text(finish->_adButtonText), run == n ? "MULTIPLY & UNLOCK" : "MULTIPLY");
      finish->OnNoThanksClicked();  // at once, without waiting for the button
      const int percent = static_cast<int>(std::lround(book->PercentageCompleted() * 100));
      EXPECT_LE(percent, 100);
      // Starting from -1 lets the first run pass; after that the progress may stand still but not
      // fall.
      EXPECT_GE(percent, lastPercent);
      lastPercent = percent;
    }
    EXPECT_TRUE(book->IsCompleted()) << n;
    EXPECT_FALSE(book->IsUnlocked()) << "declined: completed but not unlocked";
    EXPECT_FLOAT_EQ(book->PercentageCompleted(), 1.0f);
    // Declining left the book completed but locked, and that must be enough for progress to move
    // on to book 3.
    Run(true);
    EXPECT_EQ(finish->NextEnchantmentBook(), &Book(3)) << "the next run fills the next book";
    finish->OnNoThanksClicked();
  }
  game.StepSeconds(0.1);
}

// The start is cut down to a whole percent, the fill and its end are rounded up; steps of 1/N
// summed in floats land a hair off the exact value, which shows neither a percent more nor less.
TEST_F(EndOfRun, ThePercentageShowsTheStartCutDownAndTheFillRoundedUp) {
  // With 3 steps, run 2 goes from 33.3 to 66.7 percent and shows "33%" then "67%". With 10 steps,
  // run 3 must end on "30%", where plainly rounding up a sum of 30.000001 would show 31.
  struct Case {
    int steps, run;
    std::string start, end;
  } cases[] = {
      {3, 1, "0%", "34%"},  {3, 2, "33%", "67%"},  {4, 3, "50%", "75%"},  {7, 1, "0%", "15%"},
      {7, 6, "71%", "86%"}, {10, 3, "20%", "30%"}, {10, 8, "70%", "80%"}, {10, 10, "90%", "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "run " << c.run << " of " << c.steps);
    BuildBooks({{2, c.steps}});
    // The progress as the earlier runs left it: one float step per run.
    float saved = 0.0f;
    // Adds one step fewer than the run's number, so run 1 starts from zero and run 10 of 10 from
    // nine steps. Repeated adding keeps the float error that a single multiplication could hide.
    for (int run = 1; run < c.run; ++run) saved = std::min(saved + 1.0f / static_cast<float>(c.steps), 1.0f);
    Book(2).SetPercentageCompleted(saved);
    Run(true);
    EXPECT_EQ(Text(finish->_percentageText), c.start);
    // Collects the different labels in the order they appear, beginning with the one shown before
    // any frame.
    std::vector<std::string> shown{Text(finish->_percentageText)};
    for (int frame = 0; frame < 200; ++frame) {
      game.Step();
      if (Text(finish->_percentageText) != shown.back()) shown.push_back(Text(finish->_percentageText));
    }
    EXPECT_EQ(shown.back(), c.end);
    // The numbers must rise strictly, so the label neither drops back nor flickers between two
    // values. The conversion stops at the percent sign.
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i])) << shown[i - 1] << " then " << shown[i];
    finish->OnNoThanksClicked();  // releases the book
    // Lets the two seconds to hiding run out before the next case swaps the books.
    game.StepSeconds(2.1);
  }
}

TEST_F(EndOfRun, TheFillCountsUpToTheRoundedPercentageAndNamesTheEffectWhenComplete) {
  BuildBooks({{2, 3}}, [](auto& config) {
    config.EffectType = _1CodeBase::StaticData::EffectType::Damage;
    config.BaseEffectMultiplier = 1.5f;
  });
  auto* book = &Book(2);
  // Two of three runs done: 66.7 percent is cut down to "66%", and the run below completes the
  // book.
  book->SetPercentageCompleted(2.0f / 3.0f);
  Run(true);
  EXPECT_EQ(Text(finish->_percentageText), "66%");
  game.StepSeconds(2.1);
  // The first step brings up the panel and this one lets the fill reach its end, where the
  // percentage gives way to the effect's text.
  game.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(finish->_unlockedEnchantmentBook->FillAmount(), 1.0f);
  EXPECT_EQ(Text(finish->_percentageText), "100%");
  EXPECT_FALSE(finish->_percentageText->Object().ActiveSelf());
  EXPECT_TRUE(finish->_bookEffectText->Object().ActiveSelf());
  EXPECT_EQ(Text(finish->_bookEffectText), "Grants 1.5X Damage");
  EXPECT_EQ(Text(finish->_adRewardText), "Multiply level reward &\nUnlock completed book");
  Click(finish->_adButton.Get());
  EXPECT_EQ(ads.rewarded[0].type, Ads::RewardedAdTypes::LevelFinishMultiplyRewardAndUnlockBook);
  ads.AnswerRewarded(true);
  EXPECT_TRUE(book->IsUnlocked());
  EXPECT_TRUE(book->IsCompleted());
  // Book 1 was completed by BuildBooks() and book 2 has just been unlocked, so none is left to
  // fill.
  EXPECT_EQ(finish->NextEnchantmentBook(), nullptr);
}

// Naming level 1 in the list keeps BuildBooks() from completing it beforehand, so a single run
// fills it and the free claim appears.
TEST_F(EndOfRun, TheFirstBookIsFreeAndItsScreenNeverOffersNoThanks) {
  BuildBooks({{1, 1}});
  auto* book = &Book(1);
  Run(true);
  EXPECT_EQ(Text(finish->_adRewardText), "FREE multiply reward &\nUnlock completed book");
  game.StepSeconds(2.1);
  EXPECT_TRUE(finish->_freeClaimButton->Object().ActiveSelf());
  EXPECT_FALSE(finish->_adButton->Object().ActiveSelf());
  // Well beyond the two seconds after which the no thanks button comes up on other showings.
  game.StepSeconds(5.0);
  EXPECT_FALSE(NoThanks().ActiveSelf());
  Click(finish->_freeClaimButton.Get());
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_TRUE(ads.rewarded.empty() && ads.interstitials.empty()) << "free means no ad";
  EXPECT_TRUE(book->IsUnlocked() && book->IsCompleted());
  EXPECT_FALSE(finish->_freeClaimButton->Object().ActiveSelf());
  // Tries the button and then its handler directly; neither may claim a second time.
  Click(finish->_freeClaimButton.Get());
  finish->OnFreeClaimButtonClicked();
  EXPECT_EQ(claims.size(), 1u);
}

TEST_F(EndOfRun, AfterTheLastBookTheLabelsAreThoseOfAPlainMultiply) {
  // A book of one run, with level 1 already completed, so the first run below uses up the last
  // book.
  BuildBooks({{2, 1}});
  Run(true);
  EXPECT_EQ(Text(finish->_adButtonText), "MULTIPLY & UNLOCK");
  game.StepSeconds(2.5);
  Click(finish->_adButton.Get());
  ads.AnswerRewarded(true);
  game.StepSeconds(2.5);
  Run(true);
  EXPECT_FALSE(finish->RewardCompleted());
  EXPECT_EQ(Text(finish->_adButtonText), "MULTIPLY");
  EXPECT_EQ(Text(finish->_adRewardText), "Multiply level reward:");
  EXPECT_FALSE(finish->_lockedEnchantmentBook->Object().ActiveSelf());
  EXPECT_FALSE(finish->_shining->ActiveSelf());
  game.StepSeconds(2.5);
  Click(finish->_adButton.Get());
  // The last request must be the plain type again, without the unlocking that the first showing's
  // book called for.
  EXPECT_EQ(ads.rewarded.back().type, Ads::RewardedAdTypes::LevelFinishMultiplyReward);
}

}  // namespace
}  // namespace forgerun::testing::loop
