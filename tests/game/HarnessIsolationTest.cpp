// Two games in one process: what one run changed on its engine or its stand-in device never
// reaches the next.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/storage/Preferences.h"
#include "harness/GameHarness.h"
#include "publisher-sdk/Platform/SdkPlatform.h"

namespace forgerun::testing {
namespace {

namespace platform = engine::platform;

TEST(HarnessIsolation, ASecondGameStartsFromTheDefaults) {
  {
    // The inner scope ends the first game before the checks, since restoring the process-wide
    // settings is the work of its destructor.
    GameHarness first;
    platform::SetPlatform({platform::RuntimePlatform::Android, 33});
    platform::SetSystemLanguage(platform::SystemLanguage::French);
    platform::Application::SetTargetFrameRate(60);
    platform::Application::SetVSyncCount(0);
    // Stays in memory without a save, so the second game would see it if preferences were not
    // cleared.
    engine::Preferences::SetInt("unsaved", 1);
    first.Network().reachability = platform::NetworkReachability::NotReachable;
    platform::Haptics().PlayPreset(platform::HapticPreset::RigidImpact);
    // Proves that the haptics call reached the recording device; without it, the empty list below
    // would say nothing.
    ASSERT_EQ(first.Haptics().played.size(), 1u);
  }
  // Checked while no game exists: the first one must clean up after itself and not rely on the
  // next to overwrite its settings.
  EXPECT_EQ(platform::CurrentPlatform(), platform::PlatformSetting{});
  // The cast gives null when the current device is of another type than the recording one.
  EXPECT_EQ(dynamic_cast<platform::RecordingHaptics*>(&platform::Haptics()), nullptr) << "the desktop one is back";
  EXPECT_EQ(dynamic_cast<Stellkit::RecordingAdMediation*>(Stellkit::Platform().mediation.get()), nullptr)
      << "the recording outside SDKs are gone";

  GameHarness second;
  EXPECT_EQ(platform::CurrentPlatform(), platform::PlatformSetting{});
  EXPECT_EQ(platform::CurrentSystemLanguage(), platform::SystemLanguage::English);
  EXPECT_EQ(platform::Application::TargetFrameRate(), -1);
  EXPECT_EQ(platform::Application::VSyncCount(), 1);
  EXPECT_FALSE(engine::Preferences::HasKey("unsaved"));
  // The global accessors must lead to the second game's own devices. Equal addresses show this,
  // where equal values could also come from leftovers.
  EXPECT_EQ(&platform::Network(), &second.Network());
  EXPECT_EQ(platform::Network().Reachability(), platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(&platform::Haptics(), &second.Haptics());
  EXPECT_TRUE(second.Haptics().played.empty());
  EXPECT_EQ(&platform::LocalNotifications(), &second.Notifications());
  EXPECT_EQ(Stellkit::Platform().mediation, second.Sdk().mediation);
}

}  // namespace
}  // namespace forgerun::testing
