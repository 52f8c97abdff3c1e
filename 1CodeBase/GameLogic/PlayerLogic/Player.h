#pragma once
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerMovement.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The player object's composition component; so far its parts and its two announcements.
class Player : public engine::Component {
 public:
  engine::Ref<EnchantmentBooksLogic::EnchantmentBooks> EnchantmentBooks;
  engine::Ref<PlayerLogic::PlayerMovement> PlayerMovement;
  engine::Ref<PlayerLogic::PlayerWeapons> PlayerWeapons;
  engine::Ref<PlayerLogic::FinishCrosshair> FinishCrosshair;

  static inline engine::StaticEvent<> OnPlayerDeath;
  static inline engine::StaticEvent<> OnBossAttackFinish;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
