#pragma once
// The one headless harness: boots the game with a temporary data directory, a fixed seed, a fake
// clock (UTC), recording platform fakes on the desktop platform with an English system language,
// and a fixed frame step, and steps frames until a condition or
// a bound.
#include "engine/clock/Clock.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "engine/time/HeadlessDriver.h"
#include "publisher-sdk/Platform/SdkPlatform.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <optional>

#include <glm/glm.hpp>
#include <memory>

namespace engine::ui {
class Button;
}

namespace forgerun::testing {

class GameHarness {
 public:
  struct Options {
    uint32_t seed = 20261226;
    float frameDelta = 1.0f / 60.0f;
    // Catalogue latency of every load, in frames.
    int assetLatency = 1;
    // Saves go here instead of a fresh temporary directory (kept afterwards).
    std::filesystem::path dataDir;
    // The fake clock's first instant.
    engine::UtcTime clockStart = engine::FakeClock::kDefaultStart;
    // Test ad units (an interstitial and a rewarded one) and a mediation fake that loads and shows
    // every ad at once; an ad then stays on screen until Sdk().mediation->EndAdOnScreen. Off: no
    // ad units, so no ad ever loads.
    bool ads = false;
    // The screen in pixels; unset, the engine keeps the size it starts with (a window's, or the
    // headless 1080 x 1920).
    std::optional<glm::ivec2> screen;
  };

  GameHarness();
  // Throws engine::DataDirectoryInUse when another process plays on the data directory.
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Loads the start scene: the container is set up and the boot begins.
  void Boot();
  void Step(int frames = 1) { _driver->Step(frames); }
  bool StepUntil(const std::function<bool()>& condition, int maxFrames) { return _driver->StepUntil(condition, maxFrames); }
  void StepSeconds(double seconds) { _driver->StepSeconds(seconds); }

  engine::Engine& Engine() { return *_engine; }
  engine::HeadlessDriver& Driver() { return *_driver; }
  engine::MemorySink& LogSink() { return *_log; }
  engine::di::Container& Container();
  engine::FakeClock& Clock() { return *_clock; }
  engine::platform::RecordingProgressionAnalytics& Analytics() { return *_analytics; }
  // Placeholder ad-unit ids of the test configuration (Options::ads).
  static constexpr const char* kTestInterstitialUnit = "test-interstitial";
  static constexpr const char* kTestRewardedUnit = "test-rewarded";
  // The publisher SDK's outside SDKs, as recording fakes.
  const Stellkit::RecordingPlatform& Sdk() const { return _sdk; }
  engine::platform::RecordingLocalNotifications& Notifications() { return *_notifications; }
  engine::platform::FakeNetworkReachability& Network() { return *_network; }
  engine::platform::RecordingHaptics& Haptics() { return *_haptics; }
  engine::platform::RecordingInAppReview& Review() { return *_review; }
  const std::filesystem::path& DataDir() const {
    return _options.dataDir.empty() ? _dataDir.Path() : _options.dataDir;
  }
  // Ends the ad on screen as a player who sits through it does: a rewarded one with its reward.
  // False when no ad shows.
  bool EndAdOnScreen();
  // Error lines written so far; most tests expect none.
  std::vector<std::string> Errors() const { return _log->Texts(engine::LogLevel::Error); }

 private:
  Options _options;
  // First in, last out: the directory outlives everything that may write into it.
  engine::TemporaryDataDirectory _dataDir{"forgerun-test"};
  // Held as a copy of the game holds it: a second process on the same folder is refused.
  std::unique_ptr<engine::DataDirectoryLock> _lock;
  std::shared_ptr<engine::MemorySink> _log;
  std::shared_ptr<engine::FakeClock> _clock;
  std::shared_ptr<engine::platform::RecordingProgressionAnalytics> _analytics;
  Stellkit::RecordingPlatform _sdk;
  std::shared_ptr<engine::platform::RecordingLocalNotifications> _notifications;
  std::shared_ptr<engine::platform::FakeNetworkReachability> _network;
  std::shared_ptr<engine::platform::RecordingHaptics> _haptics;
  std::shared_ptr<engine::platform::RecordingInAppReview> _review;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::HeadlessDriver> _driver;
};

// A left click, as the event system sends it; only an interactable button can be clicked.
void Click(engine::ui::Button& button);

}  // namespace forgerun::testing
