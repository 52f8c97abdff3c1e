/*
 * Answers ad requests at once without showing anything, and keeps the root's pointer to this
 * component current.
 */
#include "publisher-sdk/AdsManager.h"

#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

bool AdsManager::ShowInterstitial(std::function<void()> action, float, bool) {
  if (action) action();
  return false;
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  if (action) action(false);
  return false;
}

void AdsManager::OnWake() {
  if (auto* root = ZPManager::instance()) root->_adsManager = this;
}

void AdsManager::OnDestroyed() {
  // Another instance may have taken the slot since, so it is cleared just by its holder.
  if (auto* root = ZPManager::instance(); root && root->_adsManager == this) root->_adsManager = nullptr;
}

}  // namespace Stellkit
