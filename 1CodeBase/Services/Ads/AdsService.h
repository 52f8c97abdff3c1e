#pragma once
#include "1CodeBase/Services/Ads/IAdsService.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::Services::Ads {

// Until the publisher's ad manager is wired in, no ad is ever shown: interstitials end at once
// and rewarded requests end without a reward.
class AdsService : public IAdsService {
 public:
  void Initialize(Infrastructure::Factories::IGameFactory& gameFactory) { _gameFactory = &gameFactory; }

  void ShowInterstitial(std::function<void()> onInterstitialClosed) override {
    if (onInterstitialClosed) onInterstitialClosed();
  }
  void ShowRewardedAd(std::function<void(bool)> onRewardedClosed, RewardedAdTypes) override {
    if (onRewardedClosed) onRewardedClosed(false);
  }

 private:
  [[maybe_unused]] Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
};

}  // namespace _1CodeBase::Services::Ads
