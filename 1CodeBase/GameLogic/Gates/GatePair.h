#pragma once
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::Gates {

// Two gates side by side; in an exclusive pair the first gate touched closes its partner.
class GatePair : public engine::Component {
 public:
  bool ExclusiveGate = false;
  engine::Ref<engine::SceneObject> LeftGate;
  engine::Ref<engine::SceneObject> RightGate;

  // Children 0 and 1 become the left and the right gate.
  void Initialize();

 protected:
  void OnFirstFrame() override;

 private:
  void OnGateUsed(IGate* usedGate);

  engine::Ref<IGate> _leftGate;
  engine::Ref<IGate> _rightGate;
  engine::Subscription _leftSubscription;
  engine::Subscription _rightSubscription;
};

}  // namespace _1CodeBase::GameLogic::Gates
