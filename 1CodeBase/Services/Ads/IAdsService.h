#pragma once
#include <functional>

#include "1CodeBase/Services/Ads/RewardedAdTypes.h"
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::Ads {

class IAdsService : public IService {
 public:
  // The callback (may be empty) runs once, when the interstitial is over or at once when none is shown.
  virtual void ShowInterstitial(std::function<void()> onInterstitialClosed) = 0;
  // The callback (may be empty) runs once: true when the reward was earned.
  virtual void ShowRewardedAd(std::function<void(bool)> onRewardedClosed, RewardedAdTypes type) = 0;
};

}  // namespace _1CodeBase::Services::Ads
