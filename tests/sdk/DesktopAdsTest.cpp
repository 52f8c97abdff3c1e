/*
 * Runs the desktop ad mediation through the SDK's ads manager on a headless engine and checks what
 * the caller's callback receives for the different ways an ad can end. The fixture replaces the
 * mediation alone and keeps the recording versions of the other outside services. The last test
 * builds its own fixture object, because it has to arrange defaults and configuration before the
 * root starts, and then starts a second time with a file.
 */
#include "SdkFixture.h"

#include "engine/time/Time.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Platform/DesktopAdMediation.h"

using namespace Stellkit;

namespace sdktest {
namespace {

// The stand-in a player meets, driven headless.
class DesktopAdsTest : public SdkTest {
 public:
  void SetUp() override {
    desktop = std::make_shared<DesktopAdMediation>();
    // The platform must be in place before Start, so that the root wakes on the desktop mediation
    // and not on the recording one.
    SetPlatform({desktop, sdk.attribution, sdk.social, sdk.appAnalytics, sdk.web});
    Start();
    Step(3);  // initialised, ads loaded, banner shown
  }
  engine::SceneObject* FindRoot(const std::string& name) {
    // Dead roots are skipped, so null also means that an object of that name existed and has been
    // destroyed.
    for (auto& root : engine->PersistentScene().Roots())
      if (root->IsAlive() && root->Name() == name) return root.get();
    return nullptr;
  }
  std::shared_ptr<DesktopAdMediation> desktop;
};

TEST_F(DesktopAdsTest, ARewardedAdGrantsAfterFiveSecondsOnScreen) {
  ASSERT_TRUE(Ads().IsRewardedAdReady());
  auto* banner = FindRoot("StellkitTestBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveSelf());

  // One showing on each side of the five-second mark: 2.0 must answer false and 5.5 true. Both use
  // the same engine, so the second pass also needs the ads to be ready again after the first.
  for (float shown : {2.0f, 5.5f}) {
    std::optional<bool> answer;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { answer = ok; }));
    ASSERT_NE(desktop->Overlay(), nullptr);
    EXPECT_NE(FindRoot("StellkitTestAd"), nullptr);
    // Game time stands still while the ad is up, so the countdown has to advance without scaled
    // time.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    driver->StepSeconds(shown);
    const std::string text = desktop->Overlay()->countdown->GetText();
    if (shown < 5) EXPECT_EQ(text.rfind("Reward in ", 0), 0u) << text;
    else EXPECT_EQ(text, "Reward earned: close the ad");
    desktop->Overlay()->Close();  // the close button
    // An unset optional equals neither true nor false, so this also fails when the callback never
    // ran.
    EXPECT_EQ(answer, shown >= 5.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Step(2);
    EXPECT_EQ(FindRoot("StellkitTestAd"), nullptr);
  }
}

TEST_F(DesktopAdsTest, TheScenarioOutcomesEndTheAdOnScreen) {
  for (auto [ending, expected] : {std::pair{AdEnding::Reward, true}, {AdEnding::Close, false}, {AdEnding::Fail, false}}) {
    std::optional<bool> answer;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { answer = ok; }));
    EXPECT_TRUE(desktop->EndAdOnScreen(ending));
    EXPECT_EQ(answer, expected);
    // The first call already ended the ad, so a repeat finds none on screen and reports false.
    EXPECT_FALSE(desktop->EndAdOnScreen(ending));
    Step(2);
  }
  // An interstitial, after the gate and the cooldown.
  driver->StepSeconds(21);
  int closed = 0;
  // The refused request still runs its callback, so the game is not left waiting. One refused plus
  // one shown and closed makes the count 2.
  EXPECT_FALSE(Ads().ShowInterstitial([&] { ++closed; }));
  EXPECT_TRUE(Ads().ShowInterstitial([&] { ++closed; }));
  EXPECT_TRUE(desktop->EndAdOnScreen(AdEnding::Close));
  EXPECT_EQ(closed, 2);
}

// The desktop without a configuration file: the stand-in's test ads, and no session leaves the
// machine; a file, when there is one, decides instead.
TEST(DesktopDefaults, TestAdsWithoutAFileNoUploadsAndAFileOverrides) {
  struct Fixture : SdkTest {
    void TestBody() override {}
    ~Fixture() override { SetDefaultSdkSettings(std::nullopt); }
    std::shared_ptr<DesktopAdMediation> desktop = std::make_shared<DesktopAdMediation>();
  } t;
  SetPlatform({t.desktop, t.sdk.attribution, t.sdk.social, t.sdk.appAnalytics, t.sdk.web});
  SetDefaultSdkSettings(DesktopTestSettings());
  // The base constructor has already written a configuration file and pointed the SDK at it. The
  // path is cleared here so that the defaults apply.
  SetSdkConfigFile(std::nullopt);
  t.Start();
  t.Step(3);
  EXPECT_TRUE(t.log->Contains(engine::LogLevel::Warning, "the default test ads, no session uploads"));
  EXPECT_FALSE(t.log->Contains("[Ads] not init"));
  EXPECT_EQ(t.Root().zpConfig.AndroidRewarded, DesktopAdMediation::kTestRewardedUnit);
  EXPECT_TRUE(t.desktop->BannerVisible());
  std::optional<bool> answer;
  ASSERT_TRUE(t.Ads().ShowRewarded([&](bool ok) { answer = ok; }));
  ASSERT_NE(t.desktop->Overlay(), nullptr);
  t.driver->StepSeconds(DesktopAdOverlay::kRewardSeconds + 0.5f);
  t.desktop->Overlay()->Close();
  EXPECT_EQ(answer, true);
  t.Root().OnGameStarted(1);
  t.Root().OnGameFinished(true);
  t.engine->SetPaused(true);  // a pause sends the session where a server is named
  t.Step();
  EXPECT_TRUE(RequestManager::URL_PROD.empty());
  // A game was started and finished, so there is a session to send; the empty server address is
  // what keeps it from being posted.
  EXPECT_TRUE(t.sdk.web->posts.empty());

  t.Stop();
  auto settings = TestSettings();
  settings["AndroidBanner"] = "";
  t.WriteConfig(settings);
  t.Start();
  t.Step(3);
  EXPECT_EQ(t.Root().zpConfig.AndroidRewarded, "rewarded-unit");
  EXPECT_EQ(t.Root().zpConfig.AndroidBanner, "") << "the file's empty id holds: no banner";
  EXPECT_FALSE(t.desktop->BannerVisible());
  EXPECT_EQ(RequestManager::URL_PROD, "https://games.example.test/v");
  t.engine->SetPaused(true);
  t.Step();
  // The same pause now posts one session, because the file names a server.
  EXPECT_EQ(t.sdk.web->posts.size(), 1u);
}

}  // namespace
}  // namespace sdktest
