#pragma once
// The SDK configuration file: every endpoint, key and identifier, kept out of the repository and
// the binary. Found by the app's option, else the environment variable FORGERUN_SDK_CONFIG.
//
// One JSON object of strings; only the fields read at run time are taken:
//   gameZpId, AndroidInterstitial, AndroidRewarded, AndroidBanner, FbAppId, TenjinApiKey,
//   URL_PROD, URL_DEV, DATA_PRIVACY_URL
// and, optionally, DebugWindowAccess (the debug window's access value; gameZpId when absent).
// Warnings name a field, never its value.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Stellkit {

class ZPConfig;

struct SdkSettings {
  std::string gameZpId;
  std::string androidInterstitial, androidRewarded, androidBanner;
  std::string fbAppId;
  std::string tenjinApiKey;
  std::string urlProd, urlDev;
  std::string dataPrivacyUrl;
  std::string debugWindowAccess;
};

inline constexpr const char* kSdkConfigEnvironment = "FORGERUN_SDK_CONFIG";
// A configuration holds a few short texts: a larger file is not one.
inline constexpr std::size_t kMaxSdkConfigBytes = std::size_t{1} << 20;

// The file set by the app (nullopt clears it).
void SetSdkConfigFile(std::optional<std::filesystem::path> path);
// The set file, else the environment's, else none.
std::optional<std::filesystem::path> SdkConfigFile();

// Settings given in place of any file (test builds; nullopt clears them).
void SetSdkSettings(std::optional<SdkSettings> settings);

// What applies when no file is configured (nullopt: empty settings, so no ads and no uploads).
void SetDefaultSdkSettings(std::optional<SdkSettings> settings);
// The desktop's default: the ad stand-in's test units (interstitial, rewarded, banner) and no
// server, key or identifier, so no session is sent until a configuration names a server.
SdkSettings DesktopTestSettings();

// Parses and checks a configuration text; problems are warned about and the field left empty.
SdkSettings ParseSdkSettings(const std::string& text);
// The given settings, else the configured file's (unreadable, not a regular file or over
// kMaxSdkConfigBytes: empty settings, with a warning naming the path), else the default ones
// (with a warning that no file is configured).
SdkSettings LoadSdkSettings();
// Puts the settings into the configuration and the SDK's static addresses and keys.
void ApplySdkSettings(const SdkSettings& settings, ZPConfig& config);

}  // namespace Stellkit
