/*
 * Fixes the process-wide surroundings of the SDK once, then starts and stops a separate SDK
 * instance for each session. Prepare comes before the first session, because it selects the data
 * directory and registers the configuration and assets. Sessions get their own fakes, but a web
 * client given to Prepare is shared by them all.
 */
#include "SdkSession.h"

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/BuildKind.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/storage/Preferences.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Core/SdkSettings.h"
#include "publisher-sdk/Core/ZPBootstrapper.h"
#include "publisher-sdk/I18n/SystemLanguage.h"
#include "publisher-sdk/SdkRegistration.h"

namespace fuzz {

namespace {
std::shared_ptr<Stellkit::IWebClient> g_web;
}  // namespace

void SdkSession::Prepare(const std::string& serverBase, std::shared_ptr<Stellkit::IWebClient> web) {
  const auto& dir = DataDirectory();
  engine::Clock::SetCurrent(std::make_shared<engine::FakeClock>());
  engine::platform::SetDeviceInfo(engine::platform::TestDeviceInfo());
  engine::platform::SetBuildKind(engine::platform::BuildKind::Test);
  engine::platform::SetSystemBrowser(std::make_shared<engine::platform::RecordingSystemBrowser>());
  g_web = std::move(web);
  Stellkit::SetSystemLanguage(Stellkit::SystemLanguage::English);
  Stellkit::RequestManager::DEV_MODE = false;
  // Both server addresses get the same base, so whichever one the SDK picks leads to the same
  // server.
  const nlohmann::json settings = {{"gameZpId", "game-key-1"},
                                   {"AndroidInterstitial", "inter-unit"},
                                   {"AndroidRewarded", "rewarded-unit"},
                                   {"AndroidBanner", "banner-unit"},
                                   {"FbAppId", "social-app"},
                                   {"TenjinApiKey", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
                                   {"URL_PROD", serverBase},
                                   {"URL_DEV", serverBase},
                                   {"DATA_PRIVACY_URL", "https://privacy.example.test/policy"}};
  WriteFile(dir / "sdk-config.json", settings.dump());
  Stellkit::SetSdkConfigFile(dir / "sdk-config.json");
  // Clearing comes first: done afterwards, it would drop the assets registered on the next line.
  engine::Resources::Clear();
  Stellkit::RegisterSdkAssets();
}

SdkSession::SdkSession() {
  // Recording fakes keep what they were asked: fresh ones for every session.
  engine::platform::SetAdvertisingId(std::make_shared<engine::platform::RecordingAdvertisingId>());
  // Without a web client from Prepare, requests go to this session's own recording fake.
  Stellkit::SetPlatform({_fakes.mediation, _fakes.attribution, _fakes.social, _fakes.appAnalytics,
                         g_web ? g_web : _fakes.web});
  Stellkit::ZPBootstrapper::ExecuteZPManager();
}

SdkSession::~SdkSession() {
  // Quitting precedes the save so that preferences changed on the way out reach the file. The
  // engine is still alive for both, because members are destroyed only after this body.
  _engine.Quit();
  engine::Preferences::Save();  // the preferences are the engine's own: saved while it runs
  engine::platform::MainThreadDispatcher::Clear();
}

}  // namespace fuzz
