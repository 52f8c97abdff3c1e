/*
 * Tests how the ads manager decides whether to show an ad, pauses the game around it and answers
 * the caller's callback. SetUp starts the SDK and its ads; tests then let time pass, request an ad
 * through Ads(), and play the mediation SDK's part through Max(), which records shows and sends
 * display, reward and hide events. An unforced interstitial needs both an opened gate and an
 * expired cooldown, so many tests begin with PassCooldown and OpenGate.
 */
#include "SdkFixture.h"

#include "engine/time/Time.h"

#include <functional>

using namespace Stellkit;

namespace sdktest {
namespace {

class AdsTest : public SdkTest {
 protected:
  void SetUp() override {
    Start();
    InitAds();
    Step();
  }
  // Real time passes (the cooldown counts it even when the game is frozen).
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void PassCooldown() { Wait(Ads().GetInterstitialDelay() + 0.1f); }
  // The first request only opens the gate.
  void OpenGate() { EXPECT_FALSE(Ads().ShowInterstitial(nullptr)); }
  // First shows need no call, as an ad is ready after SetUp; a kind that was shown must be loaded
  // again before the next request.
  void Ready(AdKind kind) { Max().FinishLoad(kind); }
};

TEST_F(AdsTest, TheGateTheCooldownAndForce) {
  int closed = 0;
  auto action = [&] { ++closed; };
  PassCooldown();
  // First request: no ad even though one is ready and the cooldown is over.
  EXPECT_FALSE(Ads().ShowInterstitial(action));
  // A refused request still runs the callback, inside the call, so the game can carry on without
  // waiting for an ad.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Ads().ShowInterstitial(action));
  EXPECT_EQ(Max().shows[0], 1);
  Max().EndAdOnScreen(AdEnding::Close);
  EXPECT_EQ(closed, 2);

  // Within the cooldown after the close: at once, unless forced.
  Ready(AdKind::Interstitial);
  Wait(Ads().GetInterstitialDelay() - 1.0f);
  EXPECT_FALSE(Ads().ShowInterstitial(action));
  EXPECT_EQ(closed, 3);
  // -1 asks for no countdown and true forces the show past the cooldown, which still has about a
  // second to run.
  EXPECT_TRUE(Ads().ShowInterstitial(action, -1, true));
  Max().EndAdOnScreen(AdEnding::Close);
  EXPECT_EQ(closed, 4);

  // The cooldown counts real time: a frozen game still gets there.
  Ready(AdKind::Interstitial);
  engine::Time::SetTimeScale(0.0f);
  PassCooldown();
  EXPECT_TRUE(Ads().IsInterstitial(false));
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdsTest, ARewardedAdResetsTheCooldownToHalf) {
  Root().zpConfig.rewardedResetDelay = true;
  PassCooldown();
  OpenGate();
  ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
  Max().EndAdOnScreen(AdEnding::Reward);
  EXPECT_FLOAT_EQ(Ads().delayInterstitial(), 10.0f);
  Wait(9.9f);
  EXPECT_FALSE(Ads().IsInterstitial(false));
  Wait(0.2f);
  EXPECT_TRUE(Ads().IsInterstitial(false));

  // With the override at False, the delay that has run out (10 s set, 10.1 s waited) stays at or
  // below zero after another rewarded ad, though the config flag is still true.
  Ads().rewardedResetDelayOverride = AdsManager::BooleanOverride::False;
  Ready(AdKind::Rewarded);
  ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
  Max().EndAdOnScreen(AdEnding::Close);
  EXPECT_LE(Ads().delayInterstitial(), 0.0f);
}

TEST_F(AdsTest, TheDelayedShowUsesTheOverlayAndAnswersWhenTheAdExpires) {
  PassCooldown();
  OpenGate();
  int closed = 0;
  ASSERT_TRUE(Ads().ShowInterstitial([&] { ++closed; }, 3.0f));
  // The reference is read again after the countdown, so the manager must hide this object rather
  // than destroy it.
  auto& overlay = Ads().iInterstitial->Object();
  EXPECT_TRUE(overlay.ActiveSelf());
  Wait(2.9f);
  EXPECT_EQ(Max().shows[0], 0);
  Wait(0.2f);
  EXPECT_EQ(Max().shows[0], 1);
  Max().EndAdOnScreen(AdEnding::Close);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay.ActiveSelf());

  // The ad expires during the countdown, with the game frozen: still answered, overlay gone.
  Ready(AdKind::Interstitial);
  PassCooldown();
  ASSERT_TRUE(Ads().ShowInterstitial([&] { ++closed; }, 2.0f, false));
  // Takes the ad away after the request was accepted; the show count must then stay at the 1 left
  // by the first half.
  Max().ready[0] = false;
  engine::Time::SetTimeScale(0.0f);
  Wait(2.1f);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(overlay.ActiveSelf());
  EXPECT_EQ(Max().shows[0], 1);
  engine::Time::SetTimeScale(1.0f);
}

// Every request is answered exactly once, whatever the mediation SDK does.
struct OncePath {
  const char* name;
  bool rewarded;
  std::function<void(RecordingAdMediation&, SdkTest&)> drive;
  bool expectedReward;
};

class AnsweredOnce : public AdsTest, public ::testing::WithParamInterface<OncePath> {};

TEST_P(AnsweredOnce, EveryPath) {
  const auto& path = GetParam();
  PassCooldown();
  OpenGate();
  // A list rather than a flag, so that a second answer shows up as a size of 2.
  std::vector<bool> answers;
  if (path.rewarded) Ads().ShowRewarded([&](bool ok) { answers.push_back(ok); });
  else Ads().ShowInterstitial([&] { answers.push_back(false); });
  path.drive(Max(), *this);
  ASSERT_EQ(answers.size(), 1u) << path.name;
  EXPECT_EQ(answers[0], path.expectedReward) << path.name;
  EXPECT_FALSE(Ads().IsInterstitialOrRewardedVisible());
  // Display freezes the game, so a scale of 1 proves that it was released again, also when the
  // hide event never came.
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

using K = AdKind;
INSTANTIATE_TEST_SUITE_P(
    Ads, AnsweredOnce,
    ::testing::Values(
        OncePath{"interstitial shown", false, [](auto& m, auto&) { m.EndAdOnScreen(AdEnding::Close); }, false},
        OncePath{"interstitial display failed", false, [](auto& m, auto&) { m.FailDisplay(K::Interstitial); }, false},
        OncePath{"interstitial hidden twice", false,
                 [](auto& m, auto&) {
                   m.Display(K::Interstitial);
                   m.Display(K::Interstitial);
                   m.Hide(K::Interstitial);
                   m.Hide(K::Interstitial);
                 },
                 false},
        OncePath{"interstitial hidden without display", false, [](auto& m, auto&) { m.Hide(K::Interstitial); }, false},
        OncePath{"interstitial never displays", false, [](auto&, SdkTest& t) { t.driver->StepSeconds(11); }, false},
        OncePath{"interstitial never hides", false,
                 [](auto& m, SdkTest& t) {
                   m.Display(K::Interstitial);
                   // One second past the limit the manager sets for a displayed ad to be hidden,
                   // after which it answers by itself.
                   t.driver->StepSeconds(AdsManager::kHiddenTimeout + 1);
                 },
                 false},
        OncePath{"rewarded earned", true, [](auto& m, auto&) { m.EndAdOnScreen(AdEnding::Reward); }, true},
        OncePath{"rewarded closed early", true, [](auto& m, auto&) { m.EndAdOnScreen(AdEnding::Close); }, false},
        OncePath{"rewarded display failed", true, [](auto& m, auto&) { m.FailDisplay(K::Rewarded); }, false},
        OncePath{"rewarded failed after the reward", true,
                 [](auto& m, auto&) {
                   // The failure cancels a reward already reported, so the answer is false, and
                   // the late hide must not answer again.
                   m.Display(K::Rewarded);
                   m.Reward();
                   m.FailDisplay(K::Rewarded);
                   m.Hide(K::Rewarded);
                 },
                 false},
        OncePath{"rewarded hidden twice", true,
                 [](auto& m, auto&) {
                   m.EndAdOnScreen(AdEnding::Reward);
                   // These come after the answer was given, and must neither add a second one nor
                   // change it.
                   m.Reward();
                   m.Hide(K::Rewarded);
                 },
                 true}),
    [](const auto& info) {
      // Test names in GoogleTest may hold only letters, digits and underscores: "interstitial
      // hidden twice" becomes interstitial_hidden_twice. Two rows must not end up with the same
      // name.
      std::string n = info.param.name;
      for (auto& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(AdsTest, ARequestWhileOneIsPendingIsAnsweredAtOnce) {
  PassCooldown();
  OpenGate();
  std::vector<std::string> answers;
  ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { answers.push_back(ok ? "first:yes" : "first:no"); }));
  // Loads another ad so that the next request is refused because one is pending, not because none
  // is ready.
  Ready(AdKind::Rewarded);
  EXPECT_FALSE(Ads().ShowRewarded([&](bool ok) { answers.push_back(ok ? "second:yes" : "second:no"); }));
  ASSERT_TRUE(Ads().ShowInterstitial([&] { answers.push_back("inter:first"); }));
  EXPECT_FALSE(Ads().ShowInterstitial([&] { answers.push_back("inter:second"); }));
  EXPECT_EQ(answers, (std::vector<std::string>{"second:no", "inter:second"}));
  // A rewarded ad and an interstitial are both pending here, so the test names the one that
  // EndAdOnScreen is to end.
  Max().onScreen = AdKind::Rewarded;
  Max().EndAdOnScreen(AdEnding::Reward);
  Max().Hide(AdKind::Interstitial);
  EXPECT_EQ(answers, (std::vector<std::string>{"second:no", "inter:second", "first:yes", "inter:first"}));
  EXPECT_EQ(Max().shows[1], 1);
}

TEST_F(AdsTest, TheGameIsPausedOnlyByWhatTheSdkPaused) {
  // A scale other than 1 tells restoring the saved value apart from simply setting 1.
  engine::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
  Max().Display(AdKind::Rewarded);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  Max().Display(AdKind::Rewarded);  // repeated: must not save 0 as the scale to restore
  Max().Hide(AdKind::Rewarded);
  EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
  // One ad counts once, though its display was reported twice and no reward event came.
  EXPECT_EQ(Data().GetRewardedsNb(), 1);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdsTest, AThrowingCallbackIsLoggedAndTheManagerGoesOn) {
  ASSERT_TRUE(Ads().ShowRewarded([](bool) { throw std::runtime_error("boom"); }));
  Max().EndAdOnScreen(AdEnding::Reward);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[Stellkit - Ads] Error during rewarded end callback: boom"));
  Ready(AdKind::Rewarded);
  bool got = false;
  ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { got = ok; }));
  Max().EndAdOnScreen(AdEnding::Reward);
  EXPECT_TRUE(got);
}

TEST_F(AdsTest, SmallRevenueIsCarriedOverUntilItCounts) {
  Max().PayRevenue(AdKind::Interstitial, 0.00004);
  EXPECT_TRUE(sdk.appAnalytics->events.empty());
  // Carried across a restart.
  Restart();
  InitAds();
  // 0.00004 from before the restart plus 0.00007 makes the 0.00011 checked below, sent as one
  // event.
  Max().PayRevenue(AdKind::Interstitial, 0.00007);
  ASSERT_EQ(sdk.appAnalytics->events.size(), 1u);
  auto& e = sdk.appAnalytics->events[0];
  EXPECT_EQ(e.name, "ad_impression");
  std::vector<std::string> keys;
  for (auto& [k, v] : e.parameters) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_NEAR(std::get<double>(e.parameters[4].second), 0.00011, 1e-12);
  EXPECT_TRUE(Ads().tooSmallRevenues().empty());
  // A large one goes out at once; the session keeps every report.
  Max().PayRevenue(AdKind::Rewarded, 0.02);
  EXPECT_EQ(sdk.appAnalytics->events.size(), 2u);
  // The first small report fell in the session before the restart, so one interstitial is listed
  // here, not two.
  EXPECT_EQ(Analytics().GetSession().ads_interstitial.size(), 1u);
  EXPECT_EQ(Analytics().GetSession().ads_rewarded.size(), 1u);
}

TEST_F(AdsTest, PrivacyPageOrConsentFlow) {
  // Outside the consent region: the page.
  Ads().DisplayGDPR();
  EXPECT_EQ(browser->opened, std::vector<std::string>{"https://privacy.example.test/policy"});
  Stop();
  browser->opened.clear();
  Start();
  Ads().DisplayGDPR();  // before the mediation SDK answered
  EXPECT_EQ(browser->opened.size(), 1u);
  InitAds(ConsentGeography::Gdpr);
  Ads().DisplayGDPR();
  ASSERT_EQ(Max().consentFlows.size(), 1u);
  // No error text means that the flow went well, so no page opens; an error falls back to the
  // page, raising the count to 2.
  Max().consentFlows[0](std::nullopt);
  EXPECT_EQ(browser->opened.size(), 1u);
  Ads().DisplayGDPR();
  Max().consentFlows[1](std::string("failed"));
  EXPECT_EQ(browser->opened.size(), 2u);
}

TEST_F(AdsTest, BannerShowsWithItsBackground) {
  EXPECT_TRUE(Max().bannerShown);
  EXPECT_TRUE(Ads().iBanner->Object().ActiveSelf());
  Ads().HideBanner(true);
  EXPECT_FALSE(Max().bannerShown);
  EXPECT_FALSE(Ads().iBanner->Object().ActiveSelf());
  Ads().setBannerTransparencyOverride(AdsManager::BooleanOverride::True);
  EXPECT_EQ(Ads().iBanner->Color(), glm::vec4(0.0f));
}

TEST(AdsWithoutIds, WarnAndAnswerAtOnce) {
  // Built by hand because the config without ids must be written before Start. GoogleTest does not
  // call SetUp on such an object, and TestBody needs a body only to make it a concrete class.
  struct Fixture : SdkTest {
    void TestBody() override {}
  } t;
  auto settings = TestSettings();
  settings["AndroidInterstitial"] = settings["AndroidRewarded"] = settings["AndroidBanner"] = "";
  t.WriteConfig(settings);
  t.Start();
  EXPECT_TRUE(t.log->Contains(engine::LogLevel::Warning, "[Stellkit][CONFIG][Ads] not init"));
  EXPECT_TRUE(t.sdk.mediation->calls.empty());
  int closed = 0;
  // Starts as true so that the false at the end proves the callback ran.
  bool reward = true;
  EXPECT_FALSE(t.Root().adsManager()->ShowInterstitial([&] { ++closed; }));
  EXPECT_FALSE(t.Root().adsManager()->ShowInterstitial([&] { ++closed; }));
  EXPECT_FALSE(t.Root().adsManager()->ShowRewarded([&](bool ok) { reward = ok; }));
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(reward);
}

}  // namespace
}  // namespace sdktest
