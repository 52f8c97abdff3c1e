/*
 * Turns a JSON configuration text into an SdkSettings value and copies such a value into a
 * ZPConfig and the static members of other managers. Three process-wide slots, filled by the
 * setters, steer LoadSdkSettings, so they must be set before it is called. Loading only returns a
 * value; the managers see it once ApplySdkSettings runs. A configured file that cannot be used
 * gives empty settings, not the defaults.
 */
#include "publisher-sdk/Core/SdkSettings.h"

#include "engine/platform/SystemBrowser.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/SaveErrors.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/RequestManager.h"
#include "publisher-sdk/Core/ZPConfig.h"
#include "publisher-sdk/Platform/DesktopAdMediation.h"
#include "publisher-sdk/Mmp/TenjinManager.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>

namespace Stellkit {
namespace {

std::optional<std::filesystem::path> g_file;
// Presence decides, not content: a present SdkSettings with every field empty still wins over a
// file.
std::optional<SdkSettings> g_settings;
std::optional<SdkSettings> g_defaults;

bool IsApiKey(const std::string& s) {
  if (s.size() != 32) return false;
  // The unsigned type is needed: std::isupper and std::isdigit are undefined for negative values,
  // which a plain char may hold for bytes above 127.
  for (unsigned char c : s)
    if (!(std::isupper(c) || std::isdigit(c))) return false;
  return true;
}

}  // namespace

void SetSdkConfigFile(std::optional<std::filesystem::path> path) { g_file = std::move(path); }
void SetSdkSettings(std::optional<SdkSettings> settings) { g_settings = std::move(settings); }
void SetDefaultSdkSettings(std::optional<SdkSettings> settings) { g_defaults = std::move(settings); }

SdkSettings DesktopTestSettings() {
  SdkSettings s;
  s.androidInterstitial = DesktopAdMediation::kTestInterstitialUnit;
  s.androidRewarded = DesktopAdMediation::kTestRewardedUnit;
  s.androidBanner = DesktopAdMediation::kTestBannerUnit;
  return s;
}

std::optional<std::filesystem::path> SdkConfigFile() {
  if (g_file) return g_file;
  // A variable set to an empty text counts as unset, so the defaults still apply.
  if (const char* env = std::getenv(kSdkConfigEnvironment); env && *env) return std::filesystem::path(env);
  return std::nullopt;
}

SdkSettings ParseSdkSettings(const std::string& text) {
  SdkSettings s;
  // The last argument turns exceptions off: bad text gives a discarded value instead. A text such
  // as [] parses but is no object, so it also ends in empty settings.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    ZPConfig::LogWarning(" the SDK configuration file is not a JSON object: ignored");
    return s;
  }
  // Each early return leaves the target as it was, that is empty. A JSON null is present but no
  // string, so it gets the second warning; an empty string is taken silently.
  auto take = [&](const char* field, std::string& into) {
    auto it = doc.find(field);
    if (it == doc.end()) {
      ZPConfig::LogWarning(std::string(" missing field ") + field);
      return;
    }
    if (!it->is_string()) {
      ZPConfig::LogWarning(std::string(" field ") + field + " is not a text: ignored");
      return;
    }
    into = it->get<std::string>();
  };
  take("gameZpId", s.gameZpId);
  take("AndroidInterstitial", s.androidInterstitial);
  take("AndroidRewarded", s.androidRewarded);
  take("AndroidBanner", s.androidBanner);
  take("FbAppId", s.fbAppId);
  take("TenjinApiKey", s.tenjinApiKey);
  take("URL_PROD", s.urlProd);
  take("URL_DEV", s.urlDev);
  take("DATA_PRIVACY_URL", s.dataPrivacyUrl);
  // Read apart from the others because this field is optional and take would warn when it is
  // absent.
  if (auto it = doc.find("DebugWindowAccess"); it != doc.end()) {
    if (it->is_string()) s.debugWindowAccess = it->get<std::string>();
    else ZPConfig::LogWarning(" field DebugWindowAccess is not a text: ignored");
  }
  // Must follow the reading of gameZpId. With gameZpId "abc" and DebugWindowAccess absent, empty
  // or a number, the access value becomes "abc".
  if (s.debugWindowAccess.empty()) s.debugWindowAccess = s.gameZpId;
  // An empty key skips the check, so a missing field is not warned about twice.
  if (!s.tenjinApiKey.empty() && !IsApiKey(s.tenjinApiKey)) {
    ZPConfig::LogWarning(" field TenjinApiKey is not 32 upper-case letters and digits: ignored");
    s.tenjinApiKey.clear();
  }
  if (!s.dataPrivacyUrl.empty() && !engine::platform::IsOpenableWebAddress(s.dataPrivacyUrl)) {
    ZPConfig::LogWarning(" field DATA_PRIVACY_URL is not an https address: ignored");
    s.dataPrivacyUrl.clear();
  }
  return s;
}

SdkSettings LoadSdkSettings() {
  // Returned as given, without the checks and the access fallback of ParseSdkSettings.
  if (g_settings) return *g_settings;
  auto file = SdkConfigFile();
  if (!file) {
    const std::string none = std::string(" no SDK configuration file (--sdk-config or ") + kSdkConfigEnvironment + ")";
    if (!g_defaults) {
      ZPConfig::LogWarning(none);
      return {};
    }
    const bool ads = !g_defaults->androidInterstitial.empty() || !g_defaults->androidRewarded.empty() ||
                     !g_defaults->androidBanner.empty();
    // With an ad unit set and urlProd empty, the line ends in ": the default test ads, no session
    // uploads".
    ZPConfig::LogWarning(none + (ads ? ": the default test ads" : ": the defaults") +
                         (g_defaults->urlProd.empty() ? ", no session uploads" : ""));
    return *g_defaults;
  }
  // The save files' reader: a regular file only, opened without blocking, of a bounded size.
  std::optional<std::string> text;
  bool tooLarge = false;
  // The read reports failure in three ways: an exception, no text for a missing file, and the
  // tooLarge flag. All are handled before the text is parsed.
  try {
    text = engine::ReadWholeFile(*file, kMaxSdkConfigBytes, tooLarge);
  } catch (const engine::SaveFileIoError& e) {
    ZPConfig::LogWarning(std::string(" the SDK configuration file cannot be read (") + e.what() + "): ignored");
    return {};
  }
  if (!text) {
    ZPConfig::LogWarning(" the SDK configuration file '" + file->string() + "' does not exist: ignored");
    return {};
  }
  if (tooLarge) {
    ZPConfig::LogWarning(" the SDK configuration file '" + file->string() + "' is larger than " +
                         std::to_string(kMaxSdkConfigBytes >> 20) + " MiB: ignored");
    return {};
  }
  return ParseSdkSettings(*text);
}

// Empty fields are copied too, so they overwrite what the configuration held before. The static
// members are shared by the whole process, and a later call replaces them.
void ApplySdkSettings(const SdkSettings& s, ZPConfig& config) {
  config.gameZpId = s.gameZpId;
  config.debugWindowAccess = s.debugWindowAccess;
  config.AndroidInterstitial = s.androidInterstitial;
  config.AndroidRewarded = s.androidRewarded;
  config.AndroidBanner = s.androidBanner;
  config.FbAppId = s.fbAppId;
  TenjinManager::API_KEY = s.tenjinApiKey;
  RequestManager::URL_PROD = s.urlProd;
  RequestManager::URL_DEV = s.urlDev;
  AdsManager::DATA_PRIVACY_URL = s.dataPrivacyUrl;
}

}  // namespace Stellkit
