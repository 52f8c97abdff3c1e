/*
 * Declares a gate that pairs a modifier with an operation and keeps its own triggered flag behind
 * the gate interface.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/OperationTypes.h"
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::Gates {

// Changes the damage of every sword that passes.
class DamageModifierGate : public engine::Component, public IGate {
 public:
  int32_t Modifier = 0;
  OperationTypes OperationType = OperationTypes::Add;

  bool HasTriggered() const override { return _hasTriggered; }
  void SetHasTriggered(bool value) override { _hasTriggered = value; }
  // Returned by reference, so listeners subscribe to this gate's own event.
  engine::Event<IGate*>& OnEntered() override { return _onEntered; }
  void ApplyEffect(SwordLogic::Weapon* weapon) override;

  // Shared by all damage gates and without arguments, so it does not say which one was entered.
  static inline engine::StaticEvent<> OnDamageGateEntered;

 private:
  bool _hasTriggered = false;
  engine::Event<IGate*> _onEntered;
};

}  // namespace _1CodeBase::GameLogic::Gates
