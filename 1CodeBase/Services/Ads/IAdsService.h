#pragma once
#include <functional>

#include "1CodeBase/Services/Ads/RewardedAdTypes.h"
#include "1CodeBase/Services/IService.h"

namespace _1CodeBase::Services::Ads {

// The only way game code asks for an ad. Each callback (may be empty) runs exactly once: an
// interstitial's when it is over or at once when none is shown; a rewarded one's with whether
// the reward was earned.
class IAdsService : public IService {
 public:
  virtual void ShowInterstitial(std::function<void()> onInterstitialClosed) = 0;
  virtual void ShowRewardedAd(std::function<void(bool)> onRewardedClosed, RewardedAdTypes type) = 0;
};

}  // namespace _1CodeBase::Services::Ads
