#pragma once
// One destructible part of a boss: a hit takes health from the part and the same from the boss.
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdint>

namespace _1CodeBase::GameLogic::FinishLogic {

class VoxelDestructiblePart : public engine::Component {
 public:
  engine::Ref<FinishLogic::Boss> Boss;
  int32_t Health = 0;
  bool IsDestroyed = false;

  void Init(FinishLogic::Boss& boss, int32_t initialHealth) {
    Boss = &boss;
    if (!IsDestroyed) Health = initialHealth;
  }

  void OnHit(int32_t damage) {
    if (damage <= 0 || IsDestroyed) return;
    int32_t dealt = std::min(damage, Health);
    Health -= dealt;
    if (Health <= 0) IsDestroyed = true;
    if (Boss) Boss->ReceiveHit(dealt);
  }
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
