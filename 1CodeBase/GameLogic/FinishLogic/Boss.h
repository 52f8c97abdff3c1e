#pragma once
// The boss of a boss level: its health and death. Parts, collapse and save come with the boss's own work.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <algorithm>
#include <cstdint>

namespace _1CodeBase::GameLogic::FinishLogic {

class Boss : public engine::Component {
 public:
  int32_t InitialHealth = 0;
  int32_t Health = 0;
  bool IsAlive = true;

  engine::Event<> OnBossHit;
  engine::Event<> OnBossDeath;
  engine::Event<int32_t> OnHealthChange;

  void SetHealth(int32_t value) {
    Health = std::clamp(value, 0, std::max(0, InitialHealth));
    OnHealthChange.Raise(Health);
  }

  void ReceiveHit(int32_t damage) {
    if (damage <= 0 || Health <= 0) return;
    Health = std::max(0, Health - damage);
    OnHealthChange.Raise(Health);
    if (!IsAlive) return;
    if (static_cast<int32_t>(static_cast<float>(InitialHealth) * 0.3f) >= Health) {
      IsAlive = false;
      OnBossDeath.Raise();
    } else {
      OnBossHit.Raise();
    }
  }
};

}  // namespace _1CodeBase::GameLogic::FinishLogic
