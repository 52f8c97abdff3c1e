/*
 * Passes two ad requests on to the ads service, which the first frame takes from the project
 * context; before that, or when no context exists, both requests do nothing.
 */
#include "1CodeBase/Services/Ads/AdsServiceTest.h"

#include "1CodeBase/Services/Ads/IAdsService.h"
#include "engine/di/ProjectContext.h"

namespace _1CodeBase::Services::Ads {

void AdsServiceTest::OnFirstFrame() {
  if (engine::di::ProjectContext::Exists()) _adsService = &engine::di::ProjectContext::Get().Resolve<IAdsService>();
}

void AdsServiceTest::ShowInterstitial() {
  if (_adsService) _adsService->ShowInterstitial(nullptr);
}

void AdsServiceTest::ShowRewardedAd() {
  if (_adsService) _adsService->ShowRewardedAd(nullptr, RewardedAdTypes::AddSwordsPopup);
}

}  // namespace _1CodeBase::Services::Ads
