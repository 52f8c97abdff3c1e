#pragma once
#include "engine/core/Component.h"

namespace Stellkit {

// The SDK's session analytics; the counting and upload come with the SDK itself.
class AnalyticsManager : public engine::Component {
 public:
  void AddCustomEvent(int key, int amount);

 protected:
  void OnWake() override;
  void OnDestroyed() override;
};

}  // namespace Stellkit
