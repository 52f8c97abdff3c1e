#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/SwordLogic/ElementEffects.h"
#include "1CodeBase/GameLogic/SwordLogic/WeaponState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class PlayerWeapons;
}

namespace _1CodeBase::GameLogic::SwordLogic {

// One sword of the crowd: what the track elements read and change of it. Its contacts, strikes
// and animations come with the sword itself.
class Weapon : public engine::Component {
 public:
  engine::Ref<SwordLogic::ElementEffects> ElementEffects;
  int32_t Damage = 1;
  int32_t Health = 1;
  WeaponState State = WeaponState::Idle;
  engine::Ref<PlayerLogic::PlayerWeapons> PlayerWeapons;

  static inline engine::StaticEvent<Weapon, Weapon*> OnWeaponBroken;
  static inline engine::StaticEvent<Weapon> OnWeaponHit;
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
