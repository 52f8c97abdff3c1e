// Screens of the booted game as a player meets them: taps through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Devices.h"
#include "engine/platform/SystemBrowser.h"
#include "harness/GameHarness.h"
#include "harness/SceneQueries.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Platform/AdMediation.h"

namespace forgerun::testing {
namespace {

using engine::input::Devices;
using engine::input::PointerDevice;

class GameScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::platform::SetSystemBrowser(browser); }
  void TearDown() override { engine::platform::SetSystemBrowser(nullptr); }

  void BootToTheMergeTable() {
    game->Boot();
    ASSERT_TRUE(game->StepUntil([] { return CurrentStateName() == "MergeTableState"; }, 600));
    game->Step(30);
  }
  bool Shown(const std::string& name) { return !FindOnScreen(game->Engine(), name, false).empty(); }
  // Presses and releases over the object, as a finger does.
  void Tap(const std::string& name) {
    auto found = FindOnScreen(game->Engine(), name, false);
    ASSERT_FALSE(found.empty()) << "no " << name << " on screen";
    const glm::vec2 at = found.front().at;
    Devices::Move(PointerDevice::Touchscreen, at);
    Devices::Press(PointerDevice::Touchscreen, at);
    game->Step();
    Devices::Release(PointerDevice::Touchscreen, at);
    game->Step();
  }

  std::shared_ptr<engine::platform::RecordingSystemBrowser> browser =
      std::make_shared<engine::platform::RecordingSystemBrowser>();
  std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>(GameHarness::Options{.ads = true});
};

// The settings panel's privacy button: in the consent region the ad SDK's consent flow, elsewhere
// the privacy page.
TEST_F(GameScreensTest, ThePrivacyButtonOpensTheConsentFlowOrThePrivacyPage) {
  struct Case {
    Stellkit::ConsentGeography geography;
    std::size_t consentFlows, pages;
  };
  for (auto c : {Case{Stellkit::ConsentGeography::Gdpr, 1, 0}, Case{Stellkit::ConsentGeography::Other, 0, 1}}) {
    game.reset();
    game = std::make_unique<GameHarness>(GameHarness::Options{.ads = true});
    Stellkit::SdkSettings settings;
    settings.androidRewarded = GameHarness::kTestRewardedUnit;
    settings.dataPrivacyUrl = "https://privacy.example.test/policy";
    Stellkit::SetSdkSettings(settings);
    game->Sdk().mediation->fillConfiguration.consentFlowUserGeography = c.geography;
    browser->opened.clear();
    BootToTheMergeTable();
    EXPECT_FALSE(Shown("GdprButton")) << "inside the closed panel";
    Tap("OpenButton");
    Tap("GdprButton");
    EXPECT_EQ(game->Sdk().mediation->consentFlows.size(), c.consentFlows);
    EXPECT_EQ(browser->opened.size(), c.pages);
    EXPECT_TRUE(game->Errors().empty());
  }
}

// Ctrl+N on the desktop, no signal on a phone: the notice shows within a frame and goes as soon as
// the network is back, over whatever screen is up.
TEST_F(GameScreensTest, TheOfflineNoticeShowsExactlyWhileTheNetworkIsOff) {
  BootToTheMergeTable();
  EXPECT_FALSE(Shown("EnableInternetPanel"));
  game->Network().reachability = engine::platform::NetworkReachability::NotReachable;
  game->Step();
  EXPECT_TRUE(Shown("EnableInternetPanel"));
  Tap("BuyMaterialButton");  // the notice only informs: the table still takes touches
  game->Step(20);
  EXPECT_FALSE(FindOnScreen(game->Engine(), "TableMaterial", true).empty());
  game->Network().reachability = engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork;
  game->Step();
  EXPECT_FALSE(Shown("EnableInternetPanel"));
}

}  // namespace
}  // namespace forgerun::testing
