/*
 * Builds a Bullet box from the size and the object's scale, and tests local points against the
 * same extents without building anything.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {
constexpr float kMinimumHalfExtent = 1e-4f;
constexpr float kMaximumMargin = 0.04f;
}  // namespace

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : _size(size) { SetCenter(center); }

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
  // Negative sizes count by magnitude, and a flat box keeps a minimal thickness.
  glm::vec3 half = glm::max(glm::abs(_size) * scale * 0.5f, glm::vec3(kMinimumHalfExtent));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // The margin lies inside the box; a thin box needs a thinner one.
  float smallest = std::min({half.x, half.y, half.z});
  // A half extent of 0.02 gives a margin of 0.01, while 1 gives the full 0.04.
  box->setMargin(std::min(kMaximumMargin, smallest * 0.5f));
  return box;
}

// Has no minimum extent: a zero-sized axis accepts only a coordinate of exactly 0.
bool BoxCollider::ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape*) const {
  glm::vec3 half = glm::abs(_size) * scale * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

}  // namespace engine
