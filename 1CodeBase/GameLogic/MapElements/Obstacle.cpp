/*
 * Breaks a weapon that enters the obstacle's trigger and tells its crowd, if it has one, how far
 * along z to hold ranks.
 */
#include "1CodeBase/GameLogic/MapElements/Obstacle.h"

#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <limits>

namespace _1CodeBase::GameLogic::MapElements {

float Obstacle::FarEdgeZ() const {
  const engine::Transform& t = GetTransform();
  const auto* box = GetComponent<engine::BoxCollider>();
  if (!box) return t.Position().z;
  float far = -std::numeric_limits<float>::infinity();
  const glm::vec3 half = box->Size() * 0.5f;
  // Bits 0, 1 and 2 of corner pick the x, y and z signs, so 5 gives (+, -, +); rotation can make
  // any corner the farthest.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
    far = std::max(far, t.TransformPoint(box->Center() + half * sign).z);
  }
  return far;
}

void Obstacle::OnTriggerBegin(engine::Collider& other) {
  auto* weapon = other.Object().GetComponent<SwordLogic::Weapon>();
  if (!weapon) return;
  if (auto* crowd = weapon->PlayerWeapons.Get()) crowd->HoldRanksUntilPast(FarEdgeZ());
  // A hit of its whole health, dealt after the crowd has been told.
  weapon->ReceiveHit(weapon->Health);
}

}  // namespace _1CodeBase::GameLogic::MapElements
