/*
 * Registers this component with the SDK root on waking and withdraws it on destruction.
 */
#include "publisher-sdk/AnalyticsManager.h"

#include "publisher-sdk/ZPManager.h"

namespace Stellkit {

void AnalyticsManager::AddCustomEvent(int, int) {}

void AnalyticsManager::OnWake() {
  if (auto* root = ZPManager::instance()) root->_analyticsManager = this;
}

void AnalyticsManager::OnDestroyed() {
  // Clears the pointer only if it still names this object, so a late destruction cannot unregister
  // a newer manager.
  if (auto* root = ZPManager::instance(); root && root->_analyticsManager == this) root->_analyticsManager = nullptr;
}

}  // namespace Stellkit
