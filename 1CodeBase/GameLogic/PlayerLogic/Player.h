#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The player object's composition component; so far only its two announcements.
class Player : public engine::Component {
 public:
  static inline engine::StaticEvent<Player> OnPlayerDeath;
  static inline engine::StaticEvent<Player> OnBossAttackFinish;

 private:
  // The crowd and the boss's volley that raise these are not built yet; tests stand in for them.
  friend struct PlayerTestAccess;
  static void RaisePlayerDeath() { OnPlayerDeath.Raise(); }
  static void RaiseBossAttackFinish() { OnBossAttackFinish.Raise(); }
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
