/*
 * Builds a Bullet convex hull from the points and tests points against that same hull. Scale is
 * baked into the hull's vertices, so the containment test needs no scale of its own.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
// Bullet rounds a hull outwards by its margin; keep that small.
constexpr float kHullMargin = 0.01f;
}

MeshCollider::MeshCollider(std::vector<glm::vec3> points) : _points(std::move(points)) {}

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
  _points = std::move(points);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
  if (_points.empty()) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update until all points are in; recalcLocalAabb below does
  // it once, after the margin it includes is set.
  for (const glm::vec3& p : _points) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
  hull->setMargin(kHullMargin);
  hull->optimizeConvexHull();
  hull->recalcLocalAabb();
  return hull;
}

bool MeshCollider::ContainsLocal(const glm::vec3& local, const glm::vec3&, const btCollisionShape* built) const {
  auto* hull = dynamic_cast<const btConvexShape*>(built);
  // Without points there is no hull, so nothing is contained.
  if (!hull) return false;
  btGjkEpaSolver2::sResults results;
  // The point is a sphere of radius zero; a negative distance means inside.
  btScalar d = btGjkEpaSolver2::SignedDistance(btVector3(local.x, local.y, local.z), 0.0f, hull, btTransform::getIdentity(),
                                               results);
  return d < 0.0f;
}

}  // namespace engine
