/*
 * Tests when the rating prompt is offered, and that a high rating leads to one store review and
 * one payment of 100 coins. The base fixture builds the prompt with a fake popup whose rating the
 * test raises; the derived one uses the tutorial screen with the real popup and taps its stars.
 * FinishRunAndHide stands for one end-of-run panel, and a fake review service records requests and
 * launches. Prompt, wallet and level manager meet through the factory, which must be filled before
 * Construct.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/UI/RateUs/IRatePopup.h"
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Meta/MetaTemplates.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"
#include "engine/storage/Preferences.h"
#include "game/MetaTestSupport.h"
#include "harness/GameHarness.h"

namespace {

using namespace _1CodeBase;
using engine::platform::ReviewErrorCode;
using forgerun::testing::FakeGameFactory;
using forgerun::testing::GameHarness;
using GameLogic::LevelLogic::LevelManager;
using GameLogic::PlayerLogic::Wallet;
using UI::RateUs::RateUsUI;

// Counts the offers; the test raises the rating.
class FakeRatePopup : public engine::Component, public UI::RateUs::IRatePopup {
 public:
  // Only records the value it was given, so tests can count the offers and see what was passed.
  void Show(int initialValue) override { shows.push_back(initialValue); }
  // Makes the interface's RaiseRate callable from a test, standing in for a player choosing a high
  // rating.
  void Rate() { RaiseRate(); }
  std::vector<int> shows;
};

class RateUsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A HasUserRated flag left in the preferences would keep the prompt from ever offering.
    engine::Preferences::DeleteAll();
    // Created here and not with the other members, so it starts after the preferences are cleared.
    // The factory holds plain pointers to it and to the level manager, both owned by the fixture.
    wallet.emplace(service);
    factory.wallet = &*wallet;
    factory.levelManager = &levelManager;
  }
  RateUsUI& Build() {
    _tpl = Assets::Meta::RateUsCanvasTemplate();
    engine::SceneObject& canvas = engine::Instantiate(*_tpl);
    RateUsUI& prompt = *canvas.GetComponent<RateUsUI>();
    // A panel of its own carrying the fake in place of the SDK's popup.
    engine::SceneObject& panel = canvas.CreateChild("FakeRatePanel");
    popup = &panel.AddComponent<FakeRatePopup>();
    // The panel is swapped before Construct, because that call wires the prompt to the popup on
    // whichever panel is set. Done later, the prompt would listen to the original popup.
    prompt._zepRateUsPanel = &panel;
    prompt.Construct(factory);
    return prompt;
  }
  void Rate() {
    // The review is carried out over the following frames, so the two steps let it finish before a
    // test looks at coins or launches.
    popup->Rate();
    game.Step(2);
  }

  Services::SaveLoad::SaveLoadService service;
  LevelManager levelManager;
  GameHarness game;
  std::optional<Wallet> wallet;
  FakeGameFactory factory;
  FakeRatePopup* popup = nullptr;

 private:
  std::shared_ptr<engine::ObjectTemplate> _tpl;
};

TEST_F(RateUsTest, OfferedAtTheFourthPanelThenEveryTenth) {
  levelManager.SetRunsCompleted(10);
  RateUsUI& prompt = Build();
  EXPECT_EQ(prompt._rewardAmountText->GetText(), "100");
  std::vector<int> offeredAt;
  // The first three panels are passed over and the fourth offers; after that an offer comes every
  // ten panels, at 14 and 24. The ten completed runs keep the run requirement out of the way.
  for (int panel = 1; panel <= 24; ++panel) {
    const size_t before = popup->shows.size();
    forgerun::testing::FinishRunAndHide();
    if (popup->shows.size() > before) offeredAt.push_back(panel);
  }
  EXPECT_EQ(offeredAt, (std::vector<int>{4, 14, 24}));
  // Passing -1 leaves the choice of preselected stars to the popup, which the tutorial test below
  // sees as five.
  EXPECT_EQ(popup->shows.front(), -1);
}

TEST_F(RateUsTest, TooFewRunsWaitForTheNextPanel) {
  levelManager.SetRunsCompleted(3);
  RateUsUI& prompt = Build();
  for (int i = 0; i < 4; ++i) forgerun::testing::FinishRunAndHide();
  EXPECT_TRUE(popup->shows.empty());
  // The skip count is used up but three runs are too few. It stays at 0 and does not start over,
  // so the very next panel offers once a fourth run is recorded.
  EXPECT_EQ(prompt.SkipShowForRunsCompleted(), 0);
  levelManager.SetRunsCompleted(4);
  forgerun::testing::FinishRunAndHide();
  EXPECT_EQ(popup->shows.size(), 1u);
}

TEST_F(RateUsTest, AHighRatingRunsTheReviewAndPaysOnce) {
  Build();
  game.Step(2);
  ASSERT_EQ(game.Review().infoRequests, 1);  // prefetched at start-up
  const int before = wallet->CoinsAmount();
  Rate();
  // The launch uses the review info with id 1, the one fetched at start-up, so no second request
  // was needed.
  EXPECT_EQ(game.Review().flowsLaunched, std::vector<uint64_t>{1});
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
  EXPECT_EQ(engine::Preferences::GetInt("HasUserRated"), 1);
  // A second rating after success must change nothing: no further launch and no further coins.
  Rate();
  EXPECT_EQ(game.Review().flowsLaunched.size(), 1u);
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
}

TEST_F(RateUsTest, AFailedLaunchPaysNothingAndTheNextRatingAsksAgain) {
  game.Review().launchOutcome = ReviewErrorCode::LaunchFailed;
  RateUsUI& prompt = Build();
  game.Step(2);
  const int before = wallet->CoinsAmount();
  Rate();
  // The player counts as rated only once the launch has succeeded. After a failure the flag is
  // neither set in memory nor stored, so a later rating can still pay.
  EXPECT_FALSE(prompt.HasUserRated());
  EXPECT_EQ(wallet->CoinsAmount(), before);
  EXPECT_FALSE(engine::Preferences::HasKey("HasUserRated"));
  game.Review().launchOutcome = ReviewErrorCode::NoError;
  Rate();  // the used info is gone: a new one is requested first
  // One request was the prefetch and the other replaces the info spent on the failed launch.
  EXPECT_EQ(game.Review().infoRequests, 2);
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
}

TEST_F(RateUsTest, ARatingDuringThePrefetchDoesNothing) {
  // Holds the info request open until CompletePending, so the rating arrives while the prefetch is
  // still under way.
  game.Review().completeAtOnce = false;
  Build();
  Rate();
  EXPECT_TRUE(game.Review().flowsLaunched.empty());
  game.Review().CompletePending();
  game.Step(2);
  // The early rating was dropped and not queued, so finishing the prefetch does not launch it
  // late.
  EXPECT_TRUE(game.Review().flowsLaunched.empty());
}

TEST_F(RateUsTest, ARatedPlayerIsNeverAskedAgain) {
  engine::Preferences::SetInt("HasUserRated", 1);
  levelManager.SetRunsCompleted(10);
  Build();
  // Fourteen panels cover both places where an unrated player would get an offer, the fourth and
  // the fourteenth.
  for (int i = 0; i < 14; ++i) forgerun::testing::FinishRunAndHide();
  Rate();
  EXPECT_TRUE(popup->shows.empty());
  EXPECT_EQ(game.Review().infoRequests, 0);
  EXPECT_TRUE(game.Review().flowsLaunched.empty());
}

TEST_F(RateUsTest, NoReviewClientLeavesThePromptUnwired) {
  // The store client cannot be created, so Construct gives up before wiring anything. The reward
  // text stays empty, and the fourth panel brings no offer although enough runs are completed.
  game.Review().createFailure = "store missing";
  levelManager.SetRunsCompleted(10);
  RateUsUI& prompt = Build();
  for (int i = 0; i < 4; ++i) forgerun::testing::FinishRunAndHide();
  EXPECT_TRUE(popup->shows.empty());
  EXPECT_EQ(prompt._rewardAmountText->GetText(), "");
}

// The tutorial screen as the game makes it, with the SDK's own popup on its rate panel.
class TutorialRatePanelTest : public RateUsTest {
 protected:
  RateUsUI& BuildScreen() {
    auto* screen = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        Infrastructure::AssetManagement::AssetAddress::TutorialCanvas));
    engine::SceneObject& canvas = engine::Instantiate(*screen);
    RateUsUI& prompt = *canvas.GetComponent<RateUsUI>();
    prompt.Construct(factory);
    // The true argument includes inactive objects in the search, which matters because the popup
    // starts hidden. The steps afterwards let the review prefetch finish before a star is tapped.
    sdkPopup = prompt._zepRateUsPanel->FindComponentInChildren<Stellkit::ZPRatePopup>(true);
    game.Step(2);
    return prompt;
  }
  int FullStars() const {
    int full = 0;
    // A star is full when its image shows the popup's full-star sprite, and each such comparison
    // adds one to the count.
    for (auto& star : sdkPopup->_bStars) full += star.image->GetSprite() == sdkPopup->_iStar;
    return full;
  }
  // The index starts at zero, so Tap(4) gives five stars and Tap(2) gives three.
  void Tap(int star) {
    forgerun::testing::Click(*sdkPopup->_bStars[star].button);
    game.Step(2);
  }
  Stellkit::ZPRatePopup* sdkPopup = nullptr;
};

TEST_F(TutorialRatePanelTest, TheOfferShowsTheSdkPopupAndAFiveStarRatingPaysOnce) {
  levelManager.SetRunsCompleted(10);
  RateUsUI& prompt = BuildScreen();
  ASSERT_NE(sdkPopup, nullptr);
  EXPECT_FALSE(sdkPopup->Object().ActiveSelf());
  EXPECT_EQ(prompt._rewardAmountText->GetText(), "100");
  for (int i = 0; i < 4; ++i) forgerun::testing::FinishRunAndHide();
  ASSERT_TRUE(sdkPopup->Object().ActiveInHierarchy()) << "offered at the fourth panel";
  EXPECT_EQ(FullStars(), 5) << "preselects its own initial value";
  const int before = wallet->CoinsAmount();
  Tap(4);
  EXPECT_FALSE(sdkPopup->Object().ActiveSelf());
  EXPECT_EQ(game.Review().flowsLaunched.size(), 1u);
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
  EXPECT_TRUE(prompt.HasUserRated());
  // Answered: later panels offer nothing and a stray rate event pays nothing more.
  for (int i = 0; i < 14; ++i) forgerun::testing::FinishRunAndHide();
  EXPECT_FALSE(sdkPopup->Object().ActiveSelf());
  int rated = 0;
  engine::Subscription seen = Stellkit::ZPRatePopup::OnRate.Subscribe([&] { ++rated; });
  // Selects the fifth star directly on the hidden popup. The subscription shows that the rate
  // event really was raised, so the unchanged coins mean the prompt ignored it and not that
  // nothing happened.
  sdkPopup->SelectStar(4, true);
  game.Step(2);
  EXPECT_EQ(rated, 1) << "the popup rated again";
  EXPECT_EQ(wallet->CoinsAmount(), before + 100);
}

TEST_F(TutorialRatePanelTest, ALowRatingAsksForImprovementsAndPaysNothing) {
  levelManager.SetRunsCompleted(10);
  BuildScreen();
  for (int i = 0; i < 4; ++i) forgerun::testing::FinishRunAndHide();
  const int before = wallet->CoinsAmount();
  // Three stars open the improvement window in place of the store review. Submitting it closes the
  // popup with no launch and no coins.
  Tap(2);
  EXPECT_EQ(FullStars(), 3);
  EXPECT_TRUE(sdkPopup->_improvementWindow->ActiveSelf());
  forgerun::testing::Click(*sdkPopup->_bImprovementSubmit);
  game.Step(2);
  EXPECT_FALSE(sdkPopup->Object().ActiveSelf());
  EXPECT_TRUE(game.Review().flowsLaunched.empty());
  EXPECT_EQ(wallet->CoinsAmount(), before);
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
