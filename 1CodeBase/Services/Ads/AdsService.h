#pragma once
#include "1CodeBase/Services/Ads/IAdsService.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::Services::Ads {

// Until the publisher SDK shows ads, no ad is shown: interstitials close at once and rewarded
// requests earn nothing.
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
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
};

}  // namespace _1CodeBase::Services::Ads
