/*
 * Runs the ad service at three depths. A recording subclass replaces the SDK calls and keeps the
 * callbacks, so a test plays the close or the answer by hand. A plain service with no SDK behind
 * it has to answer its callers itself. The booted game then runs on the publisher SDK, where a
 * scripted mediation loads and ends the ad and the analytics session shows what was counted.
 */
#include "1CodeBase/Services/Ads/AdsService.h"
#include "1CodeBase/Services/Ads/AdsServiceTest.h"
#include "game/loop/LoopTestSupport.h"
#include "harness/GameHarness.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/ZPManager.h"

#include <gtest/gtest.h>

#include <fstream>

namespace forgerun::testing::loop {
namespace {

using Ads::RewardedAdTypes;
namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;

// The SDK's side, recorded: every call and whether it came with an action.
class RecordingAdsService : public Ads::AdsService {
 public:
  std::vector<std::string> calls;
  // Holds the latest request's action only. After three runs the request without an action comes
  // first, so the one left here is the one that reports the close.
  std::function<void()> lastInterstitial;
  std::function<void(bool)> lastRewarded;

 protected:
  void SdkShowInterstitial(std::function<void()> action, float delay, bool force) override {
    // std::to_string prints a float with six decimals, so a delay of -1 is recorded as
    // "-1.000000".
    calls.push_back(std::string("interstitial") + (action ? "+action" : "") + " " + std::to_string(delay) +
                    (force ? " forced" : ""));
    lastInterstitial = std::move(action);
  }
  void SdkShowRewarded(std::function<void(bool)> action) override {
    calls.push_back("rewarded");
    lastRewarded = std::move(action);
  }
  void SdkAddCustomEvent(int key, int amount) override {
    calls.push_back("event " + std::to_string(key) + " " + std::to_string(amount));
  }
};

class AdsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    factory.levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
    ads.Initialize(factory);
  }
  // Declared first, so the harness is built before the factory and the service and destroyed after
  // them.
  GameHarness game;
  FakeGameFactory factory;
  RecordingAdsService ads;
};

TEST_F(AdsServiceTest, InterstitialsWaitForTheFourthRunAndTheThirdSendsTwoRequests) {
  // With 0 to 2 runs completed nothing is requested and the caller is called back at once. With 3
  // there are two requests, and with 4 only the one that carries the action.
  struct Case {
    int runs;
    std::vector<std::string> calls;
    bool closedAtOnce;
  } cases[] = {
      {0, {}, true},
      {1, {}, true},
      {2, {}, true},
      {3, {"interstitial -1.000000", "interstitial+action -1.000000"}, false},
      {4, {"interstitial+action -1.000000"}, false},
  };
  for (const Case& c : cases) {
    ads.calls.clear();
    factory.levelManager->SetRunsCompleted(c.runs);
    // The log grows from case to case, so the count taken here is subtracted later to leave this
    // request's lines.
    const auto logged = game.LogSink().Texts(engine::LogLevel::Info).size();
    int closed = 0;
    ads.ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(ads.calls, c.calls) << c.runs;
    EXPECT_EQ(closed, c.closedAtOnce ? 1 : 0) << c.runs;
    EXPECT_EQ(game.LogSink().Texts(engine::LogLevel::Info).size() - logged, c.closedAtOnce ? 0u : 1u) << c.runs;
    if (!c.closedAtOnce) {
      ads.lastInterstitial();
      EXPECT_EQ(closed, 1) << "the caller hears of the close once";
    }
  }
  EXPECT_EQ(game.LogSink().Texts(engine::LogLevel::Info).back(), "ShowInterstitial");
}

TEST_F(AdsServiceTest, AnEmptyInterstitialCallbackIsAllowed) {
  factory.levelManager->SetRunsCompleted(5);
  ads.ShowInterstitial(nullptr);
  // The service passes on an action of its own even for a null callback. Calling an empty
  // std::function would throw.
  ASSERT_TRUE(ads.lastInterstitial);
  ads.lastInterstitial();
}

TEST_F(AdsServiceTest, EveryRewardedAnswerReachesTheCallerFirstThenCountsItsPlacement) {
  for (bool earned : {true, false}) {
    ads.calls.clear();
    std::vector<std::string> order;
    ads.ShowRewardedAd(
        [&](bool ok) {
          // Copies the calls recorded up to this moment. An event sent before the callback would
          // show up in the copy.
          order = ads.calls;
          EXPECT_EQ(ok, earned);
        },
        RewardedAdTypes::UpgradeSwordPopup);
    ads.lastRewarded(earned);
    EXPECT_EQ(order, std::vector<std::string>{"rewarded"}) << "the counter grows after the callback";
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"rewarded", "event 4 1"}));
  }
  ads.calls.clear();
  ads.ShowRewardedAd(nullptr, RewardedAdTypes::AddCoinsMergeTable);
  ads.lastRewarded(false);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"rewarded", "event 6 1"})) << "a request without callback counts";
}

TEST(AdsServiceWithoutSdk, NothingShowsAndEveryCallerStillHearsBack) {
  GameHarness game;
  FakeGameFactory factory;
  factory.levelManager = &engine::SceneObject::Create("LevelManager").AddComponent<LevelLogic::LevelManager>();
  factory.levelManager->SetRunsCompleted(9);
  Ads::AdsService ads;
  ads.Initialize(factory);
  int closed = 0;
  ads.ShowInterstitial([&] { ++closed; });
  std::vector<bool> answers;
  ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, RewardedAdTypes::AddSwordsPopup);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

// The booted game's service on the publisher SDK, its ad mediation recorded.
TEST(AdsServiceOnTheSdk, RewardedAnswersComeFromTheMediationAndEachIsCountedUnderItsPlacement) {
  GameHarness game;
  const auto config = game.DataDir() / "sdk-config.json";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // SDK is pointed to it and the game boots.
  std::ofstream(config) << R"({"gameZpId": "game-key-1", "AndroidRewarded": "rewarded-unit"})";
  Stellkit::SetSdkConfigFile(config);
  game.Boot();
  ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
  auto* root = Stellkit::ZPManager::instance();
  ASSERT_TRUE(root && root->analyticsManager());
  auto& ads = game.Container().Resolve<Ads::IAdsService>();
  // Gives the amount of the first event with this key's name, or 0 when the session has none. The
  // session is read anew on each call.
  auto counted = [&](int key) {
    for (const auto& [name, amount] : root->analyticsManager()->GetSession().events)
      if (name == "custom_event_" + std::to_string(key)) return amount;
    return 0;
  };

  std::vector<bool> answers;
  ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, RewardedAdTypes::AddSwordsPopup);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "no ad ready: answered at once";
  EXPECT_EQ(counted(3), 1);

  // A rewarded ad becomes ready only through these steps: initialisation finishes, then a load
  // finishes, then a frame passes.
  auto& mediation = *game.Sdk().mediation;
  mediation.CompleteInit();
  mediation.FinishLoad(Stellkit::AdKind::Rewarded);
  game.Step();
  ads.ShowRewardedAd([&](bool ok) { answers.push_back(ok); }, RewardedAdTypes::AddSwordsPopup);
  game.Step();
  EXPECT_EQ(answers.size(), 1u) << "the answer waits for the ad to close";
  mediation.EndAdOnScreen(Stellkit::AdEnding::Reward);
  game.Step();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(counted(3), 2);
  // Key 4 belongs to another placement and has to stay untouched while key 3 reaches 2.
  EXPECT_EQ(counted(4), 0);
}

TEST(AdsServiceDebugButtons, ReachTheGamesAdsServiceFromTheirFirstFrame) {
  GameHarness game;
  game.Boot();
  ASSERT_TRUE(game.StepUntil([] { return engine::ActiveSceneName() == "Main"; }, 60));
  auto& debug = engine::SceneObject::Create("AdsServiceTest").AddComponent<Ads::AdsServiceTest>();
  debug.ShowRewardedAd();  // before its first frame: nothing to call yet
  game.Step();
  debug.ShowInterstitial();
  debug.ShowRewardedAd();
  // The buttons return nothing to compare, so an empty error list is the whole check.
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
}  // namespace forgerun::testing::loop
