#pragma once
#include "engine/core/Component.h"

namespace Stellkit {

class AdsManager;
class AnalyticsManager;

// The publisher SDK's persistent root. instance() is null until a root object exists.
class ZPManager : public engine::Component {
 public:
  static ZPManager* instance();

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete);

  // Set by each manager when it wakes; null until then.
  AdsManager* adsManager() const { return _adsManager; }
  AnalyticsManager* analyticsManager() const { return _analyticsManager; }

 protected:
  void OnWake() override;
  void OnDestroyed() override;

 private:
  friend class AdsManager;
  friend class AnalyticsManager;
  AdsManager* _adsManager = nullptr;
  AnalyticsManager* _analyticsManager = nullptr;
};

}  // namespace Stellkit
