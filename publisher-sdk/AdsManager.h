#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Stellkit {

// The SDK's ad manager. Without an ad network nothing is ever shown: an interstitial request
// runs its action at once, a rewarded one reports false at once.
class AdsManager : public engine::Component {
 public:
  bool ShowInterstitial(std::function<void()> action, float delay = 0, bool force = false);
  bool ShowRewarded(std::function<void(bool)> action);

 protected:
  void OnWake() override;
  void OnDestroyed() override;
};

}  // namespace Stellkit
