/*
 * Deals a weapon that enters the trigger one hit worth its whole current health; colliders without
 * a Weapon are ignored.
 */
#include "1CodeBase/GameLogic/MapElements/Obstacle.h"

#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/physics/Collider.h"

namespace _1CodeBase::GameLogic::MapElements {

void Obstacle::OnTriggerBegin(engine::Collider& other) {
  if (auto* weapon = other.Object().GetComponent<SwordLogic::Weapon>()) weapon->ReceiveHit(weapon->Health);
}

}  // namespace _1CodeBase::GameLogic::MapElements
