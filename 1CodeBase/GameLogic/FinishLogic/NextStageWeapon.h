/*
 * Gives a component one static event without arguments, so listeners need no instance.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::FinishLogic {

class NextStageWeapon : public engine::Component {
 public:
  inline static engine::StaticEvent<> OnNextStageWeaponEntered;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
