/*
 * Names a sword's stages; AttackingBoss and Broken both block EnterBrokenState.
 */
#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::SwordLogic {

enum class WeaponState : int32_t {
  Idle = 0,
  Attacking = 1,
  AttackingBoss = 2,
  Broken = 3,
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
