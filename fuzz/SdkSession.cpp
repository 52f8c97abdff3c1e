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

Stellkit::RecordingPlatform& SdkSession::Fakes() {
  static Stellkit::RecordingPlatform fakes;
  return fakes;
}

void SdkSession::Prepare(const std::string& serverBase, std::shared_ptr<Stellkit::IWebClient> web) {
  const auto& dir = DataDirectory();
  engine::Clock::SetCurrent(std::make_shared<engine::FakeClock>());
  engine::platform::SetDeviceInfo(engine::platform::TestDeviceInfo());
  engine::platform::SetBuildKind(engine::platform::BuildKind::Test);
  engine::platform::SetSystemBrowser(std::make_shared<engine::platform::RecordingSystemBrowser>());
  engine::platform::SetAdvertisingId(std::make_shared<engine::platform::RecordingAdvertisingId>());
  auto& f = Fakes();
  Stellkit::SetPlatform({f.mediation, f.attribution, f.social, f.appAnalytics, web ? web : f.web});
  Stellkit::SetSystemLanguage(Stellkit::SystemLanguage::English);
  Stellkit::RequestManager::DEV_MODE = false;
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
  engine::Resources::Clear();
  Stellkit::RegisterSdkAssets();
}

SdkSession::SdkSession() { Stellkit::ZPBootstrapper::ExecuteZPManager(); }

SdkSession::~SdkSession() {
  _engine.Quit();
  engine::Preferences::Save();  // the preferences are the engine's own: saved while it runs
  engine::platform::MainThreadDispatcher::Clear();
}

}  // namespace fuzz
