#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::FinishLogic {

// The trigger in front of the finish's shields. Only its announcement so far.
class ShieldsTrigger : public engine::Component {
 public:
  static inline engine::StaticEvent<> OnShieldsTriggerEntered;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
