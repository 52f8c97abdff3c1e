/*
 * Handles damage to one boss block, from the hit to its fall and removal. A hit lowers the part's
 * health, informs the boss, flashes and, at zero, breaks the part. Breaking through play and
 * restoring from a save take separate paths, and only the first reports back to the boss.
 */
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::FinishLogic {
namespace {

// Draws points in the enclosing cube until one lies within the unit sphere, which spreads them
// evenly over its volume.
glm::vec3 InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void VoxelDestructiblePart::Init(FinishLogic::Boss& boss, int32_t initialHealth) {
  // The colour comes from the shared material; Flash later tints the one returned by GetMaterial.
  if (auto* r = Object().GetComponent<engine::MeshRenderer>(); r && r->SharedMaterial())
    _originalColor = r->SharedMaterial()->Color();
  Boss = &boss;
  if (!IsDestroyed) Health = initialHealth;
}

void VoxelDestructiblePart::OnHit(int32_t damage) {
  if (damage <= 0 || IsDestroyed) return;
  // Capped at what is left: 25 damage on 10 health reports 10, so overkill does not drain the
  // boss.
  const int32_t dealt = std::min(damage, Health);
  Health -= dealt;
  if (auto* boss = Boss.Get()) boss->ReceiveHit(dealt);
  Flash();
  if (Health <= 0) Destroyed();
}

void VoxelDestructiblePart::Flash() {
  auto* renderer = Object().GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  const glm::vec4 recorded = _originalColor;
  // Picks a tint that stands out by brightness: a white part gives 1.0 and flashes red, a black
  // one gives 0 and flashes white.
  const float x = 0.299f * recorded.r + 0.587f * recorded.g + 0.114f * recorded.b > 0.5f ? 0.0f : 1.0f;
  engine::Material& material = renderer->GetMaterial();
  // Two yoyo loops go to the tint and back. The recorded colour is then set outright, since a
  // flash begun during another starts from a tinted colour.
  engine::Tween::To(*renderer, [&material] { return material.Color(); }, [&material](glm::vec4 c) { material.SetColor(c); },
                    glm::vec4(1.0f, x, x, 1.0f), 0.1f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear)
      .OnComplete([&material, recorded] { material.SetColor(recorded); });
}

void VoxelDestructiblePart::Destroyed() {
  if (IsDestroyed) return;
  // Set before the boss is told, because its critical check reads this flag.
  IsDestroyed = true;
  auto& object = Object();
  object.SetParent(nullptr, true);
  auto* body = object.GetComponent<engine::Rigidbody>();
  if (!body) body = &object.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  body->SetDrag(0.0f);
  body->SetAngularDrag(0.05f);
  body->AddForce({0.0f, -20.0f, 0.0f}, engine::ForceMode::VelocityChange);
  body->AddTorque(10.0f * InsideUnitSphere(), engine::ForceMode::VelocityChange);
  object.SetTag("Untagged");
  object.SetLayer(engine::Layers::NameToLayer("DestroyedBossPart"));
  engine::Tween::Scale(GetTransform(), 0.0f, 0.3f).SetDelay(_disableDelay);
  // Removal waits for the delay and the shrinking: with a delay of 1.0 the object goes after 1.3
  // seconds.
  engine::Destroy(object, _disableDelay + 0.3f);
  if (auto* boss = Boss.Get()) boss->OnPartDestroyed(*this);
}

// Hides the part without physics, damage or a report to the boss. The object is kept, so Revive
// can bring it back.
void VoxelDestructiblePart::SetDestroyedSilently() {
  if (IsDestroyed) return;
  IsDestroyed = true;
  Object().SetActive(false);
}

// Leaves Health as it was; Init must follow to refill it.
void VoxelDestructiblePart::Revive() {
  IsDestroyed = false;
  Object().SetActive(true);
}

int32_t BossHealthScaler::GetInitialHp(int32_t swordDamage, int32_t targetSwords) {
  const int64_t product = static_cast<int64_t>(swordDamage) * targetSwords;
  // For example, 3 damage and 5 swords give 15, then 10.5, rounded up to 11.
  const float hp = std::ceil(static_cast<float>(product) * 0.7f);
  // The limit is 2 to the power of 31, because the int32 maximum has no exact float form.
  if (hp >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (hp <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(hp);
}

}  // namespace _1CodeBase::GameLogic::FinishLogic
