#pragma once
#include "engine/core/Component.h"

namespace Stellkit {

// The publisher SDK's persistent root. instance() is null until a root object exists.
class ZPManager : public engine::Component {
 public:
  static ZPManager* instance();

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete);

 protected:
  void OnWake() override;
  void OnDestroyed() override;
};

}  // namespace Stellkit
