/*
 * Builds a Bullet capsule along a chosen axis and tests local points against it. Both paths take
 * the scaled radius and the half length of the inner segment from Dimensions, so they share the
 * same proportions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {
constexpr float kMinimumRadius = 1e-4f;
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis direction, const glm::vec3& center)
    : _radius(radius), _height(height), _direction(direction) {
  SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  _direction = direction;
  ShapeChanged();
}

void CapsuleCollider::Dimensions(const glm::vec3& scale, float& radius, float& halfSegment) const {
  // Used as a vector index, so Axis must number X, Y and Z as 0, 1 and 2.
  int axis = static_cast<int>(_direction);
  // The cross-section stays round, so the larger of the two sideways scales sets the radius.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  radius = std::abs(_radius) * across;
  float length = std::abs(_height) * scale[axis];
  // The height includes both caps: at scale 1, radius 0.5 and height 2 leave 0.5, while height 0.8
  // leaves 0, a sphere.
  halfSegment = std::max(0.0f, length * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
  float radius, half;
  Dimensions(scale, radius, half);
  radius = std::max(kMinimumRadius, radius);
  switch (_direction) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, half * 2.0f);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, half * 2.0f);
    case Axis::Y: break;
  }
  // Bullet's plain capsule lies along Y, and its height is the distance between the cap centres,
  // hence twice the half segment.
  return std::make_unique<btCapsuleShape>(radius, half * 2.0f);
}

bool CapsuleCollider::ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape*) const {
  float radius, half;
  Dimensions(scale, radius, half);
  int axis = static_cast<int>(_direction);
  glm::vec3 nearest(0.0f);
  // The closest point on the inner segment; being within the radius of it covers the cylinder and
  // both caps in one test.
  nearest[axis] = std::clamp(local[axis], -half, half);
  glm::vec3 d = local - nearest;
  return glm::dot(d, d) <= radius * radius;
}

}  // namespace engine
