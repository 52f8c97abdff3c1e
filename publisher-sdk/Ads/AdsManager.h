#pragma once
// Drives the ad-mediation SDK: one interstitial and one rewarded ad kept loaded, shown under the
// publisher's rules (first-request gate, cooldown in real time, optional overlay and delay, the game
// paused while an ad shows), the banner, consent or the privacy page, and the reports of each
// impression, click and revenue.
//
// Every request is answered exactly once: when its ad closes, or at once when none is shown, or
// when the ad fails to display, never twice (a repeated hidden callback runs nothing).
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Image.h"
#include "publisher-sdk/Analytics/SessionRecords.h"
#include "publisher-sdk/Core/BaseManager.h"
#include "publisher-sdk/Platform/AdMediation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Stellkit {

class AdsManager : public BaseManager {
 public:
  enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

  // From the SDK configuration file.
  static inline std::string DATA_PRIVACY_URL;
  // Revenue under this many dollars is carried over until the sum reaches it.
  static constexpr double kRevenueThreshold = 0.0001;
  // An ad asked to show that neither displays nor fails within this real time has failed.
  static constexpr float kDisplayTimeout = 10.0f;
  // An ad on screen whose hidden callback never comes is taken as closed after this real time.
  static constexpr float kHiddenTimeout = 600.0f;

  AdsManager() = default;
  AdsManager(const AdsManager& other)
      : BaseManager(other), iInterstitial(other.iInterstitial), iBanner(other.iBanner),
        delayInterstitialOverride(other.delayInterstitialOverride),
        rewardedResetDelayOverride(other.rewardedResetDelayOverride),
        _bannerTransparencyOverride(other._bannerTransparencyOverride) {}

  engine::Ref<engine::ui::Image> iInterstitial;  // editor-supplied overlay
  engine::Ref<engine::ui::Image> iBanner;        // editor-supplied strip behind the banner
  float delayInterstitialOverride = -1.0f;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

  bool ShowInterstitial(std::function<void()> action, float delay = 0, bool force = false);
  bool ShowRewarded(std::function<void(bool)> action);
  void DisplayGDPR();
  void HideBanner(bool hide);

  bool IsInterstitialOrRewardedVisible() const { return _interstitialVisible || _rewardedVisible; }
  std::string GetAppTrackingStatus() const { return ""; }
  bool IsInterstitial(bool ignoreDelay) const { return _canDisplayInterstitial && IsInterstitialAdReady(ignoreDelay); }
  bool IsInterstitialAdReady(bool ignoreDelay) const;
  bool IsRewardedAdReady() const;
  bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
  float GetInterstitialDelay() const;
  void ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }
  void ResetInterstitialDelayAfterRewarded() { _delayInterstitial = GetInterstitialDelay() * 0.5f; }
  BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
  void setBannerTransparencyOverride(BooleanOverride value);
  float delayInterstitial() const { return _delayInterstitial; }

  std::string GetInterstitialKey() const;
  std::string GetRewardedKey() const;
  std::string GetBannerKey() const;
  void InitAmazon() {}
  void RequestAmazonBanner() {}

  // Revenue carried over, per format + network + country.
  const std::map<std::string, double>& tooSmallRevenues() const { return _tooSmallRevenuesAV; }

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  void InitMax();
  void OnSdkInitializedEvent(const MediationConfiguration& configuration);
  void InitAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void SetBannerTransparency();
  void LoadInterstitial();
  void LoadRewardedAd();
  void _ShowInterstitial();

  void OnInterstitialDisplayed();
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();
  void OnRewardedDisplayed();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed();
  void AnswerInterstitial();
  void AnswerRewarded(bool rewarded);

  AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) const;
  void OnAdRevenuePaidEventFirebase(const std::string& adUnitId, const AdInfo& adInfo);
  void TimeScaleOff();
  void TimeScaleOn();
  static bool Effective(BooleanOverride o, bool configured);
  void SetOverlay(bool active);
  void OpenPrivacyPage();

  std::shared_ptr<AdMediationSdk> _max;
  std::vector<engine::Subscription> _subscriptions;
  bool _rewardedVisible = false, _interstitialVisible = false;
  std::function<void(bool)> _aRewarded;
  std::function<void()> _aInterstitial;
  // A request was accepted and is not answered yet.
  bool _interstitialRequested = false, _rewardedRequested = false;
  bool _finishRewarded = false;
  float _delayInterstitial = 0.0f;
  BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false, _isEnableInterstitial = false, _isEnableBanner = false;
  bool _canDisplayInterstitial = false;
  std::optional<MediationConfiguration> _sdkConfiguration;
  float _onDisplayTimeScale = 1.0f;
  bool _pausedByAds = false;
  std::map<std::string, double> _tooSmallRevenuesAV;
  // The delayed show's countdown (-1: none); scaled time, real time while the game is frozen.
  float _showCountdown = -1.0f;
  // Real time since the ad was asked to show (display watchdog) and since it displayed.
  float _interstitialWait = -1.0f, _rewardedWait = -1.0f;
};

}  // namespace Stellkit
