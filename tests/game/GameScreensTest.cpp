// Screens of the booted game as a player meets them: taps through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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

  void Drag(const std::string& from, const std::string& to, int index = 0) {
    auto a = FindOnScreen(game->Engine(), from, true);
    auto b = FindOnScreen(game->Engine(), to, true);
    ASSERT_GT(a.size(), static_cast<std::size_t>(index));
    ASSERT_FALSE(b.empty());
    const glm::vec2 p = a[index].at, q = a.size() > 1 && from == to ? a[index + 1].at : b.front().at;
    Devices::Move(PointerDevice::Touchscreen, p);
    Devices::Press(PointerDevice::Touchscreen, p);
    game->Step();
    for (int i = 1; i <= 20; ++i) {
      Devices::Move(PointerDevice::Touchscreen, glm::mix(p, q, static_cast<float>(i) / 20.0f));
      game->Step();
    }
    Devices::Release(PointerDevice::Touchscreen, q);
    game->Step(40);
  }
  bool StepUntilShown(const std::string& name, int frames) {
    return game->StepUntil([&] { return Shown(name); }, frames);
  }
  // Every button on screen lies above the banner's strip along the bottom edge.
  void ExpectClearOfTheBanner(const std::string& screen) {
    const float strip = Stellkit::kBannerHeight * static_cast<float>(engine::Screen::Height()) / 1920.0f;
    int buttons = 0;
    for (auto& [object, at] : FindOnScreen(game->Engine(), "Button", false)) {
      auto* rect = engine::ui::RectTransform::Of(*object);
      if (!rect) continue;
      ++buttons;
      EXPECT_GE(rect->ScreenRect().min.y, strip) << screen << ": " << object->Name() << " reaches under the banner";
    }
    EXPECT_GT(buttons, 0) << screen;
  }
  // Lists end above the strip too, so their last entry scrolls clear of it (screens shown or not).
  void ExpectListsClearOfTheBanner() {
    const float strip = Stellkit::kBannerHeight * static_cast<float>(engine::Screen::Height()) / 1920.0f;
    int lists = 0;
    ForEachObject(game->Engine(), [&](engine::SceneObject& o) {
      if (!o.GetComponent<engine::ui::ScrollRect>()) return;
      auto* rect = engine::ui::RectTransform::Of(o);
      if (!rect) return;
      ++lists;
      EXPECT_GE(rect->ScreenRect().min.y, strip) << o.Name() << " of " << o.Root().Name() << " reaches under the banner";
    });
    EXPECT_GT(lists, 0);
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

// The banner sits along the bottom edge on every screen: nothing a player presses lies under it.
TEST_F(GameScreensTest, NoButtonOfTheLoopLiesUnderTheBanner) {
  BootToTheMergeTable();
  ExpectClearOfTheBanner("merge table");
  ExpectListsClearOfTheBanner();
  Tap("OpenButton");
  ExpectClearOfTheBanner("settings");
  Tap("CloseButton");
  // The merge tutorial's steps, then a run.
  Tap("BuyMaterialButton");
  game->Step(20);
  Tap("BuyMaterialButton");
  game->Step(40);
  Drag("TableMaterial", "TableMaterial");
  Drag("TableMaterial", "SwordSlot");
  Tap("StartButton");
  ASSERT_TRUE(game->StepUntil([] { return CurrentStateName() == "LevelState"; }, 60));
  game->Step(240);
  ExpectClearOfTheBanner("run");
  Devices::Move(PointerDevice::Touchscreen, {540.0f, 900.0f});
  Devices::Press(PointerDevice::Touchscreen, {540.0f, 900.0f});
  game->Step();
  Devices::Release(PointerDevice::Touchscreen, {540.0f, 900.0f});
  ASSERT_TRUE(StepUntilShown("NoThanksButton", 4000));
  ExpectClearOfTheBanner("end of run");
  Tap("NoThanksButton");
  ASSERT_TRUE(game->StepUntil([] { return CurrentStateName() == "MergeTableState"; }, 600));
  ASSERT_TRUE(StepUntilShown("ClaimButton", 600));
  ExpectClearOfTheBanner("daily calendar");
  Tap("ClaimButton");
  ASSERT_TRUE(StepUntilShown("CloseButton", 600));
  Tap("CloseButton");
  game->Step(120);
  ExpectClearOfTheBanner("merge table after a run");
  Tap("HomeButton");
  game->Step(30);
  ExpectClearOfTheBanner("level path");
  EXPECT_TRUE(game->Errors().empty());
}

}  // namespace
}  // namespace forgerun::testing
