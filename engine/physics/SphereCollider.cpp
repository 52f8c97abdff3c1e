/*
 * Builds the Bullet sphere and tests points against it, both through ScaledRadius so that they
 * agree on the size.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;

float ScaledRadius(float radius, const glm::vec3& scale) {
  // Radius 0.5 with scale (1, 2, 3) gives 1.5.
  return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}
}  // namespace

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : _radius(radius) { SetCenter(center); }

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
  // A zero radius still yields a valid, tiny sphere.
  return std::make_unique<btSphereShape>(std::max(kMinimumRadius, ScaledRadius(_radius, scale)));
}

bool SphereCollider::ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape*) const {
  float r = ScaledRadius(_radius, scale);
  // Compares squares to save the root; the surface counts as inside.
  return glm::dot(local, local) <= r * r;
}

}  // namespace engine
