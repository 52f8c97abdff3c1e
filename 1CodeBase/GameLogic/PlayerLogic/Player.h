#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The player object's composition component; so far only its two announcements.
class Player : public engine::Component {
 public:
  static inline engine::StaticEvent<> OnPlayerDeath;
  static inline engine::StaticEvent<> OnBossAttackFinish;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
