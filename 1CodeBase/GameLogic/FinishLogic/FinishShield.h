#pragma once
// A shield of the finish; what breaking it does comes with the finish's own work.
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::FinishLogic {

class FinishShield : public engine::Component, public Enemies::IDamageable {
 public:
  engine::Ref<Enemies::IncomeUI> IncomeUI;
  int32_t Amount = 0;

  int32_t Health() const override { return _health; }
  void SetHealth(int32_t value) override { _health = value; }
  void ReceiveHit(int32_t damage) override { _health -= damage; }

  inline static engine::StaticEvent<FinishShield&> OnFinishShieldDestroyed;

 private:
  int32_t _health = 0;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
