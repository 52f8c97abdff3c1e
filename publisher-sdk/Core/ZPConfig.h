#pragma once
// The SDK's configuration asset. Code defaults are what a new asset gets; the shipped values are
// editor data, and every endpoint, key and identifier comes from the SDK configuration file.
#include "engine/core/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Stellkit {

class ZPConfig : public engine::Asset {
 public:
  enum ZPLogCategories : uint32_t { SKResourceLoad = 1, SKRequests = 2, ApplovinMax = 4 };

  static inline const std::string VERSION = "2.9.1";
  static constexpr const char* kResourceKey = "ZPConfigData";

  std::string gameZpId;
  // What opens the debug window; a setting of its own, since the game id travels with every upload.
  std::string debugWindowAccess;
  uint32_t ABVersion = 1;
  std::string ABForcedSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool UseBanners = true;
  bool UseBannersInEditor = true;
  bool TransparentBannerBackground = false;
  float InterstitialInterval = 20.0f;
  bool rewardedResetDelay = false;
  bool PauseGameDuringAd = true;
  uint32_t activeLogs = 0;
  std::string Name;
  std::string FbAppId;
  std::string FbClientToken;
  std::string appleId;
  bool MmpTenjin = true;
  std::string AdMobAndroidAppId, AdMobIosAppId;
  std::string IosInterstitial, IosRewarded, IosBanner;
  std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
  std::string AmazonIosAppID, AmazonIosInterstitial, AmazonIosRewarded, AmazonIosBanner;
  std::string AmazonAndroidAppID, AmazonAndroidInterstitial, AmazonAndroidRewarded, AmazonAndroidBanner;

  // The asset at "ZPConfigData", or null.
  static ZPConfig* Create();
  // "[Stellkit][CONFIG]" + msg, as a warning.
  static void LogWarning(const std::string& msg);
  // The device's unique identifier as the engine reports it.
  static std::string deviceKey();

  bool HasLog(uint32_t category) const { return (activeLogs & category) != 0; }
};

}  // namespace Stellkit
