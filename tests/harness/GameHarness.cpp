/*
 * Sets up a whole game without a window for one test and takes it down again. The constructor
 * replaces process-wide services such as the clock, log, network and haptics with fakes that it
 * keeps hold of, then registers assets, SDK settings and the container's installer. No scene is
 * loaded until Boot(), after which the test steps frames. Because those services are global, two
 * harnesses must not be alive at the same time, and the destructor resets them for the next test.
 */
#include "harness/GameHarness.h"

#include "engine/core/Screen.h"

#include "1CodeBase/Infrastructure/CompositionRoot/GameInstaller.h"
#include "Assets/Assets.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoading.h"
#include "engine/di/ProjectContext.h"
#include "engine/storage/DataDirectory.h"
#include "engine/events/Event.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/StartupHooks.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/InAppReview.h"
#include "engine/random/Random.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/SdkRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"

#include <gtest/gtest.h>

#include <string>

namespace forgerun::testing {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : _options(options) {
  // First: a refused start leaves nothing set up.
  _lock = std::make_unique<engine::DataDirectoryLock>(DataDir());
  engine::Log::SetStderrEnabled(false);
  _log = std::make_shared<engine::MemorySink>();
  engine::Log::AddSink(_log);
  // Reported only now, so that the memory sink added above records the warning.
  if (const auto& problem = _lock->Problem()) engine::Log::Warning("{}", *problem);

  if (!_options.dataDir.empty()) engine::SetDataDirectory(_options.dataDir);
  // The fakes go in before the engine is built, so nothing created later starts out on the real
  // services.
  _clock = std::make_shared<engine::FakeClock>(_options.clockStart);
  engine::Clock::SetCurrent(_clock);
  _analytics = std::make_shared<engine::platform::RecordingProgressionAnalytics>();
  engine::platform::SetProgressionAnalytics(_analytics);
  _notifications = std::make_shared<engine::platform::RecordingLocalNotifications>();
  engine::platform::SetLocalNotifications(_notifications);
  _network = std::make_shared<engine::platform::FakeNetworkReachability>();
  engine::platform::SetNetwork(_network);
  _haptics = std::make_shared<engine::platform::RecordingHaptics>();
  engine::platform::SetHaptics(_haptics);
  engine::platform::SetPlatform({});
  engine::platform::SetSystemLanguage(engine::platform::SystemLanguage::English);
  _review = std::make_shared<engine::platform::RecordingInAppReview>();
  engine::platform::SetInAppReview(_review);

  // The seed makes a run repeatable; clearing the script drops values an earlier test in the same
  // process left undrawn.
  engine::Random::InitState(_options.seed);
  engine::Random::ClearScript();
  engine::ResetStaticEvents();
  engine::Resources::Clear();
  // The catalogue is the engine's own: a new engine starts with an empty one.
  _engine = std::make_unique<engine::Engine>();
  if (_options.screen) engine::Screen::SetSize(_options.screen->x, _options.screen->y);
  engine::AssetCatalogue::Instance().SetDefaultLatency(_options.assetLatency);
  Assets::RegisterAll();
  _sdk.Install();
  engine::platform::SetDeviceInfo(engine::platform::TestDeviceInfo());
  Stellkit::SetSdkConfigFile(std::nullopt);
  Stellkit::SetDefaultSdkSettings(std::nullopt);
  // The settings must be in place before RegisterSdk(), and the mediation fake is reached through
  // _sdk, so Install() has to come first.
  if (_options.ads) {
    Stellkit::SdkSettings settings;
    settings.androidInterstitial = kTestInterstitialUnit;
    settings.androidRewarded = kTestRewardedUnit;
    Stellkit::SetSdkSettings(settings);
    _sdk.mediation->fillAtOnce = true;
  } else {
    Stellkit::SetSdkSettings(std::nullopt);
  }
  Stellkit::RegisterSdk();

  engine::di::ProjectContext::Reset();
  // The installer is only handed over here; the bindings are made when the context calls it with
  // its container.
  engine::di::ProjectContext::SetInstaller([](engine::di::Container& c) {
    _1CodeBase::Infrastructure::CompositionRoot::GameInstaller(c).InstallBindings();
  });

  _driver = std::make_unique<engine::HeadlessDriver>(*_engine, _options.frameDelta);
}

GameHarness::~GameHarness() {
  // The container's services go before the engine that holds their objects.
  engine::di::ProjectContext::Reset();
  // The driver was built on a reference to the engine, so it goes first.
  _driver.reset();
  _engine.reset();
  engine::ResetStaticEvents();
  engine::platform::SetProgressionAnalytics(nullptr);
  Stellkit::SetPlatform({});
  Stellkit::SetSdkSettings(std::nullopt);
  engine::platform::SetDeviceInfo(std::nullopt);
  engine::platform::SetLocalNotifications(nullptr);
  engine::platform::SetNetwork(nullptr);
  engine::platform::SetHaptics(nullptr);
  engine::platform::SetPlatform({});
  engine::platform::SetSystemLanguage(std::nullopt);
  engine::platform::SetInAppReview(nullptr);
  engine::Clock::SetCurrent(nullptr);
  // Removed last, so whatever the teardown logs is still recorded.
  engine::Log::RemoveSink(_log);
}

// The hooks have to run before the start scene loads. The rest of the start-up needs frames, which
// the caller steps.
void GameHarness::Boot() {
  engine::platform::RunBeforeFirstSceneHooks();
  engine::SceneLoading::LoadSceneNow(Assets::StartScene);
}

// Ends a rewarded ad with its reward and any other kind by closing it. Returns false when no ad is
// showing.
bool GameHarness::EndAdOnScreen() {
  auto& mediation = *_sdk.mediation;
  if (!mediation.onScreen) return false;
  return mediation.EndAdOnScreen(*mediation.onScreen == Stellkit::AdKind::Rewarded ? Stellkit::AdEnding::Reward
                                                                                    : Stellkit::AdEnding::Close);
}

// BootedGame waits until the project context exists before it resolves anything through this.
engine::di::Container& GameHarness::Container() { return engine::di::ProjectContext::Get(); }

// Calls the button's handler directly, so it works even if something covers the button on screen.
// A button that isn't interactable fails the test but is still clicked.
void Click(engine::ui::Button& button) {
  EXPECT_TRUE(button.IsInteractable());
  engine::ui::PointerEventData left;
  button.OnPointerClick(left);
}

}  // namespace forgerun::testing
