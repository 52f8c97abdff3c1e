/*
 * Offers a static event without arguments that listeners can reach without an instance.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::FinishLogic {

class ShieldsTrigger : public engine::Component {
 public:
  inline static engine::StaticEvent<> OnShieldsTriggerEntered;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
