/*
 * Forwards ray casts and transform syncs to the physics world if one exists, and edits the shared
 * settings whether or not it does. Without a world a ray cast misses and a sync does nothing. The
 * layer matrix holds one bit mask per layer, and its version number rises when a pair changes.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

namespace engine {
namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range("layer must be within 0..31");
}
}  // namespace

std::optional<RaycastHit> Physics::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) return std::nullopt;
  return world->CastRay(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::CastRay(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  return CastRay(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  PhysicsSettings& s = CurrentPhysicsSettings();
  bool ignored = GetIgnoreLayerCollision(layerA, layerB);
  // An unchanged pair leaves the version alone, so repeated calls do not signal a new matrix.
  if (ignored == ignore) return;
  if (ignore) {
    // Both rows change together to keep the matrix symmetric: ignoring 4 and 5 clears bit 5 in row
    // 4 and bit 4 in row 5.
    s.collides[layerA] &= ~Layers::Mask(layerB);
    s.collides[layerB] &= ~Layers::Mask(layerA);
  } else {
    s.collides[layerA] |= Layers::Mask(layerB);
    s.collides[layerB] |= Layers::Mask(layerA);
  }
  ++s.matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  // One row is enough to read, since the two are written together.
  return (CurrentPhysicsSettings().collides[layerA] & Layers::Mask(layerB)) == 0;
}

glm::vec3 Physics::Gravity() { return CurrentPhysicsSettings().gravity; }

void Physics::SetGravity(const glm::vec3& gravity) { CurrentPhysicsSettings().gravity = gravity; }

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

void Physics::ResetSettings() {
  PhysicsSettings& s = CurrentPhysicsSettings();
  s.gravity = glm::vec3(0.0f, -9.81f, 0.0f);
  // Going through the setter raises the version only for pairs that were ignored.
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = 0; b < Layers::kCount; ++b) IgnoreLayerCollision(a, b, false);
  Layers::ResetNames();
}

}  // namespace engine
