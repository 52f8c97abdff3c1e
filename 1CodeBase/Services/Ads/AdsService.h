#pragma once
#include <functional>

#include "1CodeBase/Services/Ads/IAdsService.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::Services::Ads {

// Decides whether an interstitial may show at this point of the player's progress and forwards
// requests to the publisher SDK's ad manager; every rewarded request is counted in the SDK's
// session statistics under its placement.
class AdsService : public IAdsService {
 public:
  virtual ~AdsService() = default;
  void Initialize(Infrastructure::Factories::IGameFactory& gameFactory) { _gameFactory = &gameFactory; }

  void ShowInterstitial(std::function<void()> onInterstitialClosed) override;
  void ShowRewardedAd(std::function<void(bool)> onRewardedClosed, RewardedAdTypes type) override;

 protected:
  // The SDK calls. Without an SDK root or manager nothing can show: the action runs at once
  // (false for a rewarded ad), so no caller waits forever.
  virtual void SdkShowInterstitial(std::function<void()> action, float delay, bool force);
  virtual void SdkShowRewarded(std::function<void(bool)> action);
  virtual void SdkAddCustomEvent(int key, int amount);

 private:
  void OnRewardAdClosed(const std::function<void(bool)>& onRewardedClosed, bool ok, RewardedAdTypes type);

  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
};

}  // namespace _1CodeBase::Services::Ads
