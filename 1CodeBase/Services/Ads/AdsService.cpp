/*
 * Passes ad requests to the publisher SDK and makes sure the caller still gets an answer when the
 * SDK's managers are missing. Interstitials are held back until enough runs are completed;
 * rewarded ads are requested at once, and their closing also sends an analytics event.
 */
#include "1CodeBase/Services/Ads/AdsService.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "engine/log/Log.h"
#include "publisher-sdk/Ads/AdsManager.h"
#include "publisher-sdk/Analytics/AnalyticsManager.h"
#include "publisher-sdk/ZPManager.h"

namespace _1CodeBase::Services::Ads {

void AdsService::ShowInterstitial(std::function<void()> onInterstitialClosed) {
  // Without a factory or level manager the count is 0, so no ad is requested.
  auto* levelManager = _gameFactory ? _gameFactory->LevelManager() : nullptr;
  const int32_t runs = levelManager ? levelManager->RunsCompleted() : 0;
  // With 0 to 2 runs the callback runs at once, so the caller goes on as if an ad had closed.
  if (runs <= 2) {
    if (onInterstitialClosed) onInterstitialClosed();
    return;
  }
  engine::Log::Info("ShowInterstitial");
  // The third completed run sends a request without callback first: the SDK's rule for the
  // first request of a session decides what it does.
  if (runs == 3) SdkShowInterstitial(nullptr, -1.0f, false);
  // The wrapper tests the callback, since calling an empty std::function throws.
  SdkShowInterstitial(
      [onInterstitialClosed] {
        if (onInterstitialClosed) onInterstitialClosed();
      },
      -1.0f, false);
}

void AdsService::ShowRewardedAd(std::function<void(bool)> onRewardedClosed, RewardedAdTypes type) {
  // Captures this, so the service must still exist when the ad closes.
  SdkShowRewarded([this, onRewardedClosed, type](bool ok) { OnRewardAdClosed(onRewardedClosed, ok, type); });
}

void AdsService::OnRewardAdClosed(const std::function<void(bool)>& onRewardedClosed, bool ok, RewardedAdTypes type) {
  // The caller gets the result before the event is sent; the event's key is the number of the ad
  // type.
  if (onRewardedClosed) onRewardedClosed(ok);
  SdkAddCustomEvent(static_cast<int>(type), 1);
}

void AdsService::SdkShowInterstitial(std::function<void()> action, float delay, bool force) {
  auto* root = Stellkit::ZPManager::instance();
  if (auto* ads = root ? root->adsManager() : nullptr) {
    ads->ShowInterstitial(std::move(action), delay, force);
    return;
  }
  // No ads manager: the action runs immediately, so whatever waits for the ad is not stuck.
  if (action) action();
}

void AdsService::SdkShowRewarded(std::function<void(bool)> action) {
  auto* root = Stellkit::ZPManager::instance();
  if (auto* ads = root ? root->adsManager() : nullptr) {
    ads->ShowRewarded(std::move(action));
    return;
  }
  // Reports false, so a missing SDK does not count as a watched ad.
  if (action) action(false);
}

void AdsService::SdkAddCustomEvent(int key, int amount) {
  auto* root = Stellkit::ZPManager::instance();
  // Without an analytics manager the event is dropped silently.
  if (auto* analytics = root ? root->analyticsManager() : nullptr) analytics->AddCustomEvent(key, amount);
}

}  // namespace _1CodeBase::Services::Ads
