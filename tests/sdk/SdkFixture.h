#pragma once
// The SDK on its own: a temporary data directory, a fake clock, test device values, the recording
// outside SDKs, a configuration file with test values, and an engine stepped at a fixed delta.
#include "engine/clock/Clock.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/storage/TemporaryDataDirectory.h"
#include "engine/time/HeadlessDriver.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Data/ZPDataManager.h"
#include "publisher-sdk/Mmp/MmpManager.h"
#include "publisher-sdk/Mmp/TenjinManager.h"
#include "publisher-sdk/Platform/SdkPlatform.h"
#include "publisher-sdk/ZPManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace sdktest {

nlohmann::json TestSettings();

class SdkTest : public ::testing::Test {
 public:
  SdkTest();
  ~SdkTest() override;

  // Writes the configuration file the root reads when it wakes.
  void WriteConfig(const nlohmann::json& settings);
  // When set, Start registers the root's template and configuration, then calls this in place of
  // the shipped translation tables and flags.
  std::function<void()> resources;
  // A new engine and a new root (the application starts); `edit` changes the configuration asset
  // as an editor would, before the template copies it.
  void Start(const std::function<void(Stellkit::ZPConfig&)>& edit = {});
  // Quit, flush the preferences, start again.
  void Restart();
  void Stop();
  void Step(int frames = 1) { driver->Step(frames); }

  Stellkit::ZPManager& Root() const { return *Stellkit::ZPManager::instance(); }
  Stellkit::AdsManager& Ads() const { return *Root().adsManager(); }
  Stellkit::AnalyticsManager& Analytics() const { return *Root().analyticsManager(); }
  Stellkit::ZPDataManager& Data() const { return *Root().dataManager(); }
  Stellkit::MmpManager& Mmp() const { return *Root().mmpManager(); }
  Stellkit::RecordingAdMediation& Max() const { return *sdk.mediation; }
  // The mediation SDK answers, and both ad kinds finish loading.
  void InitAds(Stellkit::ConsentGeography geography = Stellkit::ConsentGeography::Other);
  // The posted session bodies, parsed.
  std::vector<nlohmann::ordered_json> Sessions() const;

  engine::TemporaryDataDirectory dir{"stellkit-test"};
  std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
  Stellkit::RecordingPlatform sdk;
  std::shared_ptr<engine::platform::RecordingSystemBrowser> browser = std::make_shared<engine::platform::RecordingSystemBrowser>();
  std::shared_ptr<engine::platform::RecordingAdvertisingId> advertisingId =
      std::make_shared<engine::platform::RecordingAdvertisingId>();
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace sdktest
