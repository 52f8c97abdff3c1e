#pragma once
// A breakable prism of the finish; what breaking it does comes with the finish's own work.
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::FinishLogic {

class FinishPrism : public engine::Component, public Enemies::IDamageable {
 public:
  int32_t Row = 0;

  int32_t Health() const override { return _health; }
  void SetHealth(int32_t value) override { _health = value; }
  void ReceiveHit(int32_t damage) override { _health -= damage; }

 private:
  int32_t _health = 0;
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
