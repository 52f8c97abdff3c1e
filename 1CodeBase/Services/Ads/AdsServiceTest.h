#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Services::Ads {

class IAdsService;

// Debug buttons' way to the ads: an interstitial and an add-swords rewarded ad, both unanswered.
class AdsServiceTest : public engine::Component {
 public:
  void ShowInterstitial();
  void ShowRewardedAd();

 protected:
  void OnFirstFrame() override;

 private:
  IAdsService* _adsService = nullptr;
};

}  // namespace _1CodeBase::Services::Ads
