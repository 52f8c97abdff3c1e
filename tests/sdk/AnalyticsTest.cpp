/*
 * Tests what the SDK measures and reports: sessions with their events, games and frame rates,
 * attribution data, the advertising id and the start of outside SDKs. A session opens at start or
 * on resume and is posted on pause or when the SDK stops, so tests act first, then pause the
 * engine and read the JSON back through Sessions(). Frames feed the timings, and answers from
 * other threads wait for the next Step, which runs the main thread's queue.
 */
#include "SdkFixture.h"

#include "engine/platform/MainThreadDispatcher.h"
#include "publisher-sdk/Data/ADataManager.h"

#include <regex>
#include <thread>

using namespace Stellkit;

namespace sdktest {
namespace {

class AnalyticsTest : public SdkTest {
 public:
  void SetUp() override {
    Start();
    Step();
  }
  // Relies on ordered_json keeping keys in the order they were written; the plain json type would
  // sort them and hide a changed order.
  std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> out;
    for (auto& [k, v] : j.items()) out.push_back(k);
    return out;
  }
};

TEST_F(AnalyticsTest, TheSessionIsSentWithItsFieldsInOrder) {
  Analytics().AddCustomEvent(6, 1);
  Analytics().AddCustomEvent(6, 1);
  Analytics().InterstitialShow();
  AdData ad;
  ad.revenue = 0.1f;
  ad.country_code = "FR";
  Analytics().AddRewardedAdData(ad);
  Root().OnGameStarted(2);
  Root().OnGameFinished(true);
  Root().OnGameStarted(3);
  // 30 frames at 60 per second give the 500 ms expected below as the play time of the game still
  // running.
  Step(30);
  engine->SetPaused(true);

  ASSERT_EQ(sdk.web->posts.size(), 1u);
  EXPECT_EQ(sdk.web->posts[0].url, "https://games.example.test/v6/analytics/session");
  auto app = Sessions()[0];
  EXPECT_EQ(Keys(app), (std::vector<std::string>{"device_key", "device_platform", "device_advertising_id", "device_model",
                                                  "device_os_version", "device_memory_size", "device_processor_count",
                                                  "device_processor_frequency", "device_processor_type", "game_key",
                                                  "game_version", "game_ab_testing", "sdk_version", "session"}));
  EXPECT_EQ(app["device_key"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(app["device_platform"], 2);
  EXPECT_EQ(app["game_key"], "game-key-1");
  EXPECT_EQ(app["sdk_version"], "2.9.1");
  auto& s = app["session"];
  EXPECT_EQ(Keys(s), (std::vector<std::string>{"key", "is_first", "is_consent_flow_shown", "consent_flow_status", "nb_start",
                                                "nb_win", "nb_lose", "playtime", "time_load", "time_no_ads", "time_ads", "fps",
                                                "fps_no_ads", "fps_ads", "app_tracking_status", "push_notif_status", "tenjin",
                                                "bundleID", "mmp", "mediation", "installerName", "subplatform", "events", "games",
                                                "inApps", "ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"}));
  EXPECT_TRUE(std::regex_match(s["key"].get<std::string>(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_EQ(s["is_first"], true);
  // Two games were started, yet this is 1; both appear in games. Do not read it as the length of
  // that list.
  EXPECT_EQ(s["nb_start"], 1);
  EXPECT_EQ(s["nb_win"], 1);
  EXPECT_EQ(s["nb_lose"], 0);
  EXPECT_TRUE(s["push_notif_status"].is_null());
  EXPECT_EQ(s["app_tracking_status"], "");
  EXPECT_EQ(s["mmp"], "TENJIN");
  EXPECT_EQ(s["mediation"], "APPLOVIN");
  EXPECT_EQ(s["subplatform"], "Google");
  EXPECT_EQ(s["events"].dump(), R"({"custom_event_6":2,"interstitial_show":1})");
  ASSERT_EQ(s["games"].size(), 2u);
  EXPECT_EQ(s["games"][0]["status"], "WIN");
  EXPECT_EQ(s["games"][0]["data"], "{}");
  EXPECT_EQ(s["games"][1]["status"], "START");
  EXPECT_EQ(s["games"][1]["playtime"], 500);  // the running game's time so far
  EXPECT_EQ(s["tenjin"]["is_init"], false);
  EXPECT_TRUE(s["tenjin"]["campaign_id"].is_null());
  // A float goes out in its shortest form; unset texts are null.
  EXPECT_NE(sdk.web->posts[0].body.find(R"("revenue":0.1,"country_code":"FR","currency":null)"), std::string::npos);
}

TEST_F(AnalyticsTest, TheRequestLogCarriesNoBody) {
  Root().zpConfig.activeLogs = ZPConfig::SKRequests;
  engine->SetPaused(true);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "[Stellkit - Request][POST] https://games.example.test/v6/analytics/session = "));
  // Both keys are in the posted body, as the test above checks, so finding either in the log would
  // mean the body was written there.
  EXPECT_FALSE(log->Contains("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(log->Contains("game-key-1"));
}

TEST_F(AnalyticsTest, APauseTakesNoRealFrameTimeAway) {
  Step(AnalyticsManager::TIME_LOAD_NB + 60);
  engine->SetPaused(true);
  clock->Advance(std::chrono::seconds(100));
  engine->SetPaused(false);
  Step(60);
  engine->SetPaused(true);
  auto s = Sessions().at(1)["session"];
  // The 60 frames before the pause and the 60 after it make 120 frames in 2 s, so the totals run
  // on into the new session. Had the 100 s been counted, this would be 102 and the rate about 1.
  EXPECT_EQ(s["time_no_ads"], 2);
  EXPECT_EQ(s["fps_no_ads"], 60);
}

TEST_F(AnalyticsTest, ResumeOpensANewSessionAndQuitSendsIt) {
  // Copied by value, because resuming replaces the session it is read from.
  const auto firstKey = *Analytics().GetSession().key;
  engine->SetPaused(true);
  EXPECT_FALSE(Analytics().HasSession());
  engine->SetPaused(false);
  ASSERT_TRUE(Analytics().HasSession());
  EXPECT_NE(*Analytics().GetSession().key, firstKey);
  Stop();
  ASSERT_EQ(sdk.web->posts.size(), 2u);
  EXPECT_NE(Sessions()[1]["session"]["key"], firstKey);
  EXPECT_GE(sdk.web->flushes, 1);
}

TEST_F(AnalyticsTest, CustomEventsOutsideTheirRangeAreRejected) {
  for (int key : {-1, 64}) Analytics().AddCustomEvent(key, 1);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it "
                            "between 0 and 63 included"));
  EXPECT_TRUE(Analytics().GetSession().events.empty());
  Analytics().AddCustomEvent(63, 5);
  EXPECT_EQ(Analytics().GetSession().events[0], (std::pair<std::string, int>{"custom_event_63", 5}));
}

// Frame rates: frames / seconds of each bucket, rounded half to even; the first ten frames count
// only as load time.
struct FpsCase {
  // Both lengths are exact in binary, so their sums have no rounding error and a rate of 30.5 is a
  // true half.
  int shortFrames;  // 1/32 s each
  int longFrames;   // 1/16 s each
  // A half goes to the even neighbour: 61 frames in 2 s give 30, 63 give 32. With no frames after
  // loading the result is 0.
  int fps;
};
class FrameRates : public SdkTest, public ::testing::WithParamInterface<FpsCase> {};

TEST_P(FrameRates, AreRoundedHalfToEven) {
  auto c = GetParam();
  Start();
  Step(AnalyticsManager::TIME_LOAD_NB);
  driver->SetFrameDelta(1.0f / 32);
  Step(c.shortFrames);
  driver->SetFrameDelta(1.0f / 16);
  Step(c.longFrames);
  engine->SetPaused(true);
  auto s = Sessions().at(0)["session"];
  EXPECT_EQ(s["fps_no_ads"], c.fps);
  EXPECT_EQ(s["fps"], c.fps);
  EXPECT_EQ(s["fps_ads"], 0);
  EXPECT_EQ(s["time_ads"], 0);
}

// 45 frames in 1.5 s, 61 and 63 frames in 2 s (30.5 and 31.5 per second).
INSTANTIATE_TEST_SUITE_P(Analytics, FrameRates,
                         ::testing::Values(FpsCase{42, 3, 30}, FpsCase{58, 3, 30}, FpsCase{62, 1, 32}, FpsCase{0, 0, 0}));

TEST_F(AnalyticsTest, FramesWithAnAdOnScreenCountApart) {
  Step(AnalyticsManager::TIME_LOAD_NB);
  InitAds();
  ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
  Max().Display(AdKind::Rewarded);
  // The displayed ad sets the time scale to 0, yet these 60 frames must count as 1 s, so the
  // timing cannot use scaled time.
  Step(60);
  Max().Hide(AdKind::Rewarded);
  Step(120);
  engine->SetPaused(true);
  auto s = Sessions().at(0)["session"];
  EXPECT_EQ(s["time_ads"], 1);
  EXPECT_EQ(s["time_no_ads"], 2);
  EXPECT_EQ(s["fps_ads"], 60);
  EXPECT_EQ(s["events"]["rewarded_show"], 1);
}

TEST_F(AnalyticsTest, AttributionDataArriveFromAnotherThread) {
  InitAds();
  auto& tenjin = *Mmp().tenjinManager;
  EXPECT_TRUE(tenjin.Object().ActiveSelf());
  EXPECT_EQ(sdk.attribution->startedWith, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(sdk.attribution->customerUserId, "0123456789abcdef0123456789abcdef");
  ASSERT_EQ(sdk.attribution->deeplinkCallbacks.size(), 1u);
  // join waits for the callback to end, so the check after it shows that the data wait for the
  // main thread and not that the thread was slow.
  std::thread([cb = sdk.attribution->deeplinkCallbacks[0]] {
    cb({{"clicked_tenjin_link", "True"}, {"is_first_session", "yes"}, {"campaign_id", "c-7"}});
  }).join();
  EXPECT_FALSE(tenjin.tenjinData()->is_init);  // not before the main thread drains it
  Step();
  auto& d = *tenjin.tenjinData();
  EXPECT_TRUE(d.is_init);
  EXPECT_TRUE(d.clicked_tenjin_link);
  EXPECT_FALSE(d.is_first_session);
  EXPECT_EQ(d.campaign_id, "c-7");
  // The session and the manager hold the same object, so attribution data that arrive late still
  // reach a session already open.
  EXPECT_EQ(Analytics().GetSession().tenjin, tenjin.tenjinData());
}

TEST_F(AnalyticsTest, MilestonesBeforeTheAdaptersWaitForThem) {
  Root().OnGameStarted(3);
  Root().OnGameFinished(true);
  EXPECT_TRUE(sdk.attribution->events.empty());
  // App analytics gets the milestone at once, with a zp_ prefix; the attribution adapter gets it
  // after InitAds, without one.
  EXPECT_EQ(sdk.appAnalytics->Names()[0], "zp_3_level_reached");
  InitAds();
  EXPECT_EQ(sdk.attribution->events, std::vector<std::string>{"3_level_reached"});
}

TEST_F(AnalyticsTest, RewardTiers) {
  for (auto [count, tier] : std::vector<std::pair<int, int>>{{0, 0}, {1, 8}, {2, 16}, {3, 24}, {20, 56}}) {
    // Writes the stored count directly; GetRewards works from it at each call. Tiers are not a
    // fixed 8 per ad: 20 gives 56, not 160.
    ADataManager::SetInt(ZPDataManager::REWARDEDS_NB, count);
    EXPECT_EQ(Mmp().tenjinManager->GetRewards(), tier) << count;
  }
}

TEST_F(AnalyticsTest, AdvertisingIdIsStoredAndClearedByAnEmptyOrLimitedAnswer) {
  ASSERT_EQ(advertisingId->pending.size(), 1u);
  advertisingId->AnswerAll({"ad-id-1", false});
  Step();
  EXPECT_EQ(Data().GetAdvertisingId(), "ad-id-1");
  for (engine::platform::AdvertisingIdAnswer answer :
       {engine::platform::AdvertisingIdAnswer{"", false}, {"ad-id-2", true}, {"00000000-0000-0000-0000-000000000000", false}}) {
    // Stored again in each round, since the one before cleared it and an empty id would then prove
    // nothing.
    Data().SetAdvertisingId("ad-id-1");
    Restart();
    Step();
    advertisingId->AnswerAll(answer);
    Step();
    EXPECT_EQ(Data().GetAdvertisingId(), "") << answer.id;
  }
}

}  // namespace
}  // namespace sdktest

namespace sdktest {
namespace {

using OutsideSdksTest = SdkTest;

TEST_F(OutsideSdksTest, SocialAndAppAnalyticsStart) {
  Start();
  EXPECT_EQ(sdk.social->appId, "social-app");
  sdk.social->initCompletion();  // completed, but not initialised
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Failed to Initialize the Facebook SDK"));
  // The completion runs twice; activation follows only when initialized is true, so the count ends
  // at 1.
  sdk.social->initialized = true;
  sdk.social->initCompletion();
  EXPECT_EQ(sdk.social->activations, 1);

  Step();
  ASSERT_EQ(sdk.appAnalytics->dependencyChecks.size(), 1u);
  std::thread(sdk.appAnalytics->dependencyChecks[0]).join();
  // The check finished on its own thread, but collection is turned on from the main thread, in the
  // next Step.
  EXPECT_FALSE(sdk.appAnalytics->collectionEnabled);
  Step();
  EXPECT_TRUE(sdk.appAnalytics->collectionEnabled);
}

}  // namespace
}  // namespace sdktest
