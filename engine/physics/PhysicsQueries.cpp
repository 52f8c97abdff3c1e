// Ray casts and point tests against the world as the transforms place it now.
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsInternal.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rotation and position are undone, but scale is not: the centre is scaled instead, and the shape
// test gets the absolute scale. With position (10,0,0), no rotation, scale 2 and centre (1,0,0),
// world point (12,0,0) becomes local (0,0,0). It reads the pose of the last sync, so sync first.
bool PhysicsWorld::ContainsPoint(const ColliderEntry& e, const glm::vec3& worldPoint) const {
  const WorldPose& p = e.pose;
  glm::vec3 local = glm::inverse(p.rotation) * (worldPoint - p.position) - e.collider->Center() * p.scale;
  return e.collider->ContainsLocal(local, glm::abs(p.scale), e.shape.get());
}

namespace {

class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const PhysicsWorld& world, const glm::vec3& origin, uint32_t mask, bool triggers)
      : _world(world), _origin(origin), _mask(mask), _triggers(triggers) {}

  // Layers are read live from the object, because a sync between steps may return early without
  // looking at them. A dynamic body has no collider in its ref; it goes by its own object's layer
  // and passes the trigger test, since triggers never become members.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* ref = static_cast<const BodyRef*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!ref) return false;
    const SceneObject& o = ref->collider ? *ref->collider->object : *ref->body->object;
    if (!(_mask & Layers::Mask(o.Layer())) || !o.ActiveInHierarchy()) return false;
    return _triggers || !ref->collider || !ref->collider->collider->IsTrigger();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* ref = static_cast<const BodyRef*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* c = ResolveCollider(ref, child);
    // Returning the fraction unchanged ignores the hit without shortening the ray, so colliders
    // behind it can still be found. On a tie the first hit stays.
    if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // A ray that starts inside a collider does not see it.
    if (std::find(_inside.begin(), _inside.end(), c) != _inside.end()) return m_closestHitFraction;
    if (_world.ContainsPoint(*c, _origin)) {
      _inside.push_back(c);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  ColliderEntry* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  const PhysicsWorld& _world;
  glm::vec3 _origin;
  uint32_t _mask;
  bool _triggers;
  std::vector<ColliderEntry*> _inside;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
  float len = glm::length(direction);
  // The negated comparisons also reject NaN, which a plain <= would let through.
  if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return std::nullopt;
  if (_colliders.empty()) return std::nullopt;
  glm::vec3 dir = direction / len;
  // Must precede the bounds below and the callback's inside test, which both use synced poses.
  Sync(false);
  // An endless ray ends where the world's bounds do, so hit fractions keep their precision.
  btVector3 lo, hi;
  _bt->broadphase.getBroadphaseAabb(lo, hi);
  glm::vec3 center = ToGlm((lo + hi) * 0.5f);
  // Distance to the centre plus half the diagonal covers every point of the bounds. An origin 20
  // from the centre of bounds with diagonal 10 gives 20 + 5 + 1 = 26, even for an infinite
  // maxDistance.
  float reach = glm::length(origin - center) + glm::length(ToGlm(hi - lo)) * 0.5f + 1.0f;
  float length = std::min(maxDistance, reach);
  RayCallback callback(*this, origin, layerMask, hitTriggers);
  _bt->world.rayTest(ToBt(origin), ToBt(origin + dir * length), callback);
  if (!callback.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = callback.hit->collider;
  hit.object = &hit.collider->Object();
  hit.rigidbody = callback.hit->attached ? callback.hit->attached->rigidbody : nullptr;
  hit.tag = hit.object->Tag();
  // The fraction is of the clamped length, not of maxDistance: 0.5 of 26 is 13.
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  glm::vec3 n = ToGlm(callback.normal);
  float nl = glm::length(n);
  // A zero normal cannot be normalized, so the hit then faces back along the ray.
  hit.normal = nl > 0.0f ? n / nl : -dir;
  return hit;
}

}  // namespace engine
