/*
 * Ties a collider's lifetime and changes to the physics world. Enabling registers it with the
 * acquired world; disabling or destruction unregisters it, then offers that world for release.
 * Setters store the value first and then notify the world, if there is one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
uint64_t g_nextCreationId = 1;
}

Collider::Collider() : _creationId(g_nextCreationId++) {}

Collider::Collider(const Collider& other)
    : Component(other), _center(other._center), _isTrigger(other._isTrigger), _creationId(g_nextCreationId++) {}

Collider::~Collider() {
  // The local copy keeps the world reachable for the release call, whatever unregistering does to
  // the member.
  if (PhysicsWorld* w = _world) {
    w->Unregister(*this);
    PhysicsWorld::ReleaseIfEmpty(w);
  }
}

void Collider::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_world) _world->Changed(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  ShapeChanged();  // a dynamic body places its shapes when it is built
}

void Collider::ShapeChanged() {
  ++_shapeVersion;
  if (_world) _world->Changed(*this);
}

void Collider::OnEnabled() { PhysicsWorld::Acquire().Register(*this); }

void Collider::OnDisabled() {
  if (PhysicsWorld* w = _world) {
    w->Unregister(*this);
    PhysicsWorld::ReleaseIfEmpty(w);
  }
}

Rigidbody* Collider::AttachedRigidbody() const {
  // On an object that is not live, even a disabled body counts.
  bool live = Object().IsLive();
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    for (auto* r : o->GetComponents<Rigidbody>())
      if (!live || r->IsActiveAndEnabled()) return r;
  return nullptr;
}

bool Collider::ContainsPoint(const glm::vec3& worldPoint) const {
  WorldPose p = ComputeWorldPose(Object());
  glm::vec3 scale = glm::abs(p.scale);
  // Only rotation is undone, so the centre is scaled instead, sign included: centre x 1 at scale
  // -2 lies at -2, while the shape is sized with 2.
  glm::vec3 local = glm::inverse(p.rotation) * (worldPoint - p.position) - _center * p.scale;
  std::unique_ptr<btCollisionShape> shape = CreateShape(scale);
  return ContainsLocal(local, scale, shape.get());
}

}  // namespace engine
