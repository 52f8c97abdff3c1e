/*
 * Puts the process-wide services of the engine and the SDK into a known test state, and gives the
 * tests an engine they can start, stop and restart. The constructor installs fakes and writes a
 * valid configuration file, but builds no engine; that waits for Start, so a test can still change
 * the setup in between. Preferences are saved on Stop and the recorded calls live in the fixture,
 * so both outlast a restart. The destructor stops the engine first and then takes the services
 * away.
 */
#include "SdkFixture.h"

#include "engine/assets/Resources.h"
#include "engine/events/Event.h"
#include "engine/platform/BuildKind.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/Preferences.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Core/ZPBootstrapper.h"
#include "publisher-sdk/I18n/SystemLanguage.h"
#include "publisher-sdk/SdkRegistration.h"

#include <fstream>

namespace sdktest {

// A complete set of valid values, returned by value, so that a test can spoil or erase one field
// without touching the others' settings.
nlohmann::json TestSettings() {
  return {{"gameZpId", "game-key-1"},
          {"AndroidInterstitial", "inter-unit"},
          {"AndroidRewarded", "rewarded-unit"},
          {"AndroidBanner", "banner-unit"},
          {"FbAppId", "social-app"},
          {"TenjinApiKey", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
          {"URL_PROD", "https://games.example.test/v"},
          {"URL_DEV", "http://127.0.0.1:3000/v"},
          {"DATA_PRIVACY_URL", "https://privacy.example.test/policy"}};
}

SdkTest::SdkTest() {
  engine::Log::SetStderrEnabled(false);
  engine::Log::AddSink(log);
  engine::Clock::SetCurrent(clock);
  engine::platform::SetDeviceInfo(engine::platform::TestDeviceInfo());
  engine::platform::SetBuildKind(engine::platform::BuildKind::Test);
  engine::platform::SetSystemBrowser(browser);
  engine::platform::SetAdvertisingId(advertisingId);
  sdk.Install();
  Stellkit::SetSystemLanguage(Stellkit::SystemLanguage::English);
  Stellkit::RequestManager::DEV_MODE = false;
  WriteConfig(TestSettings());
}

SdkTest::~SdkTest() {
  // The engine goes first, while the clock, platform and device values it runs on are still in
  // place. The log sink is removed last, so lines written during the teardown are still caught.
  Stop();
  Stellkit::SetSdkConfigFile(std::nullopt);
  Stellkit::SetDefaultSdkSettings(std::nullopt);
  Stellkit::SetPlatform({});
  Stellkit::SetSystemLanguage(std::nullopt);
  engine::platform::MainThreadDispatcher::Clear();
  engine::platform::SetAdvertisingId(nullptr);
  engine::platform::SetSystemBrowser(nullptr);
  engine::platform::ResetBuildKind();
  engine::platform::SetDeviceInfo(std::nullopt);
  engine::Clock::SetCurrent(nullptr);
  engine::ResetStaticEvents();
  engine::Resources::Clear();
  engine::Log::RemoveSink(log);
}

void SdkTest::WriteConfig(const nlohmann::json& settings) {
  auto path = dir.Path() / "sdk-config.json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed over.
  std::ofstream(path) << settings.dump();
  Stellkit::SetSdkConfigFile(path);
}

void SdkTest::Start(const std::function<void(Stellkit::ZPConfig&)>& edit) {
  // Registrations from an earlier start are dropped, so each start builds its template and
  // configuration afresh and an earlier edit does not linger.
  engine::Resources::Clear();
  if (resources) {
    Stellkit::RegisterSdkRoot();
    resources();
  } else {
    Stellkit::RegisterSdkAssets();
  }
  if (edit) edit(*Stellkit::ZPConfig::Create());
  engine = std::make_unique<engine::Engine>();
  driver = std::make_unique<engine::HeadlessDriver>(*engine, 1.0f / 60.0f);
  Stellkit::ZPBootstrapper::ExecuteZPManager();
}

// Does nothing without an engine, so the destructor and Restart can call it whether or not Start
// has run. Otherwise the order matters: quitting may still change preferences, saving needs the
// engine alive, and the driver refers to the engine and so is destroyed before it.
void SdkTest::Stop() {
  if (!engine) return;
  engine->Quit();
  engine::Preferences::Save();  // the preferences are the engine's own: saved while it runs
  driver.reset();
  engine.reset();
}

// Preferences need an engine. When none is running, a temporary one is made for the wipe, and the
// result is saved before it goes; with one running, the save is left to Stop.
void SdkTest::WipePreferences() {
  if (engine::Engine::CurrentOrNull()) {
    engine::Preferences::DeleteAll();
    return;
  }
  engine::Engine offline;
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
}

void SdkTest::Restart() {
  Stop();
  Start();
}

void SdkTest::InitAds(Stellkit::ConsentGeography geography) {
  // Initialisation is completed first, with the consent geography, and the two loads are finished
  // after it.
  Max().CompleteInit({"FR", geography});
  Max().FinishLoad(Stellkit::AdKind::Interstitial);
  Max().FinishLoad(Stellkit::AdKind::Rewarded);
}

std::vector<nlohmann::ordered_json> SdkTest::Sessions() const {
  std::vector<nlohmann::ordered_json> out;
  // The ordered type keeps the fields as they stood in the posted body, where the plain json type
  // would sort them. A body that is not valid JSON throws here.
  for (auto& p : sdk.web->posts) out.push_back(nlohmann::ordered_json::parse(p.body));
  return out;
}

}  // namespace sdktest
