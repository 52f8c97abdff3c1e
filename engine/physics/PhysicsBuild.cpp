// Building the Bullet objects: a collider's shape, its own object (static, kinematic or
// trigger), and the compound body of a dynamic rigid body.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-7f;
constexpr float kFriction = 0.6f;

btTransform ColliderTransform(const ColliderEntry& e) {
  const WorldPose& p = e.pose;
  glm::vec3 origin = p.position + p.rotation * (e.collider->Center() * p.scale);
  return btTransform(ToBt(p.rotation), ToBt(origin));
}

int Group(int layer) { return static_cast<int>(1u << layer); }
int MaskOf(int layer) { return static_cast<int>(CurrentPhysicsSettings().collides[layer]); }

}  // namespace

void PhysicsWorld::UpdateAttachment(ColliderEntry& e) {
  RigidbodyEntry* found = nullptr;
  if (!_bodyByObject.empty())
    for (const SceneObject* p = e.object; p && !found; p = p->Parent()) found = RegisteredBodyOn(p);
  e.attached = found;
  e.attachedGeneration = _generation;
}

void PhysicsWorld::RebuildShape(ColliderEntry& e, const glm::vec3& scale) {
  std::unique_ptr<btCollisionShape> shape = e.collider->CreateShape(scale);
  if (e.own && shape && e.shape && shape->getShapeType() == e.shape->getShapeType()) {
    // Same kind of shape (a scale tween): swapped in place, the object keeps its pairs.
    e.own->setCollisionShape(shape.get());
    e.boundsShape = nullptr;
    _bt->world.updateSingleAabb(e.own.get());
  } else {
    // Bullet objects must let go of the old shape before it is freed.
    if (e.memberOf) TearDownBody(*e.memberOf);
    TearDownOwnObject(e);
  }
  e.shape = std::move(shape);
  e.shapeScale = scale;
  e.shapeVersion = e.collider->_shapeVersion;
  e.shapeBuilt = true;
}

void PhysicsWorld::BuildOwnObject(ColliderEntry& e) {
  const Collider& c = *e.collider;
  bool kinematic = e.attached != nullptr;
  // Colliders below a dynamic body ride along with it: they sense contacts but push nothing.
  bool noResponse = c.IsTrigger() || (e.attached && !e.attached->rigidbody->IsKinematic());
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e.shape.get(), btVector3(0, 0, 0));
  info.m_friction = kFriction;
  e.own = std::make_unique<btRigidBody>(info);
  int flags = e.own->getCollisionFlags();
  if (kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  else flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (noResponse) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.own->setCollisionFlags(flags);
  e.own->setUserPointer(&e.ref);
  e.boundsShape = nullptr;
  Tag(*e.own, c.IsTrigger(), e.attached);
  btTransform t = ColliderTransform(e);
  e.own->setWorldTransform(t);
  e.own->setInterpolationWorldTransform(t);
  e.pushed = t;
  int layer = e.object->Layer();
  _bt->world.addRigidBody(e.own.get(), Group(layer), MaskOf(layer));
  if (kinematic) e.own->setActivationState(DISABLE_DEACTIVATION);
  e.ownAttached = e.attached;
  e.ownTrigger = c.IsTrigger();
  e.ownNoResponse = noResponse;
  e.ownLayer = layer;
}

void PhysicsWorld::TearDownOwnObject(ColliderEntry& e) {
  if (!e.own) return;
  _bt->world.removeRigidBody(e.own.get());
  e.own.reset();
}

void PhysicsWorld::Want(ColliderEntry& e, RigidbodyEntry* body) {
  if (e.wantedBy == body) return;
  if (e.wantedBy) std::erase(e.wantedBy->wanted, &e);
  e.wantedBy = body;
  if (!body) return;
  auto at = std::lower_bound(body->wanted.begin(), body->wanted.end(), e.id,
                             [](const ColliderEntry* m, uint64_t id) { return m->id < id; });
  body->wanted.insert(at, &e);
}

void PhysicsWorld::BuildBody(RigidbodyEntry& b) {
  Rigidbody& r = *b.rigidbody;
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(std::max<std::size_t>(1, b.wanted.size())));
  for (ColliderEntry* m : b.wanted) {
    btTransform local(btQuaternion::getIdentity(), ToBt(m->collider->Center() * m->pose.scale));
    b.compound->addChildShape(local, m->shape.get());
    m->memberOf = &b;
    b.members.push_back(m);
  }
  float mass = std::max(kMinimumMass, r.Mass());
  btVector3 inertia(0, 0, 0);
  if (b.members.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
  else b.compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_friction = kFriction;
  b.body = std::make_unique<btRigidBody>(info);
  btTransform t(ToBt(b.pose.rotation), ToBt(b.pose.position));
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setUserPointer(&b.ref);
  Tag(*b.body, false, &b);
  b.layer = b.object->Layer();
  _bt->world.addRigidBody(b.body.get(), Group(b.layer), MaskOf(b.layer));
  b.body->setActivationState(DISABLE_DEACTIVATION);
  b.written = b.pose;
  b.dirty = false;
  ++_dynamicCount;
}

void PhysicsWorld::TearDownBody(RigidbodyEntry& b) {
  if (b.body) {
    _bt->world.removeRigidBody(b.body.get());
    b.body.reset();
    --_dynamicCount;
  }
  b.compound.reset();
  for (ColliderEntry* m : b.members)
    if (m->memberOf == &b) m->memberOf = nullptr;
  b.members.clear();
  b.dirty = true;
}

void PhysicsWorld::PushPose(ColliderEntry& e, bool inStep) {
  btTransform t = ColliderTransform(e);
  if (t == e.pushed) return;
  e.own->setWorldTransform(t);
  bool kinematic = e.ownAttached != nullptr;
  // A kinematic body keeps its previous pose as the interpolation pose while dynamic bodies are
  // about: Bullet derives its velocity, which pushes them, from the two.
  if (!kinematic || _dynamicCount == 0) e.own->setInterpolationWorldTransform(t);
  // In a step with dynamic bodies Bullet refreshes the bounds of kinematic objects itself.
  if (!inStep || !kinematic || _dynamicCount == 0) PushBounds(e);
  e.pushed = t;
}

void PhysicsWorld::PushBounds(ColliderEntry& e) {
  btCollisionObject& o = *e.own;
  const btTransform& t = o.getWorldTransform();
  const btCollisionShape* shape = o.getCollisionShape();
  if (e.boundsShape != shape || !(e.boundsBasis == t.getBasis())) {
    // As Bullet pads them: by the contact breaking distance.
    shape->getAabb(btTransform(t.getBasis(), btVector3(0, 0, 0)), e.boundsMin, e.boundsMax);
    btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    e.boundsMin -= pad;
    e.boundsMax += pad;
    e.boundsShape = shape;
    e.boundsBasis = t.getBasis();
  }
  btVector3 lo = e.boundsMin + t.getOrigin();
  btVector3 hi = e.boundsMax + t.getOrigin();
  // Huge bounds and objects outside the broadphase take Bullet's own path.
  if (!o.getBroadphaseHandle() || !((hi - lo).length2() < btScalar(1e12))) {
    _bt->world.updateSingleAabb(&o);
    return;
  }
  _bt->broadphase.setAabb(o.getBroadphaseHandle(), lo, hi, &_bt->dispatcher);
}

}  // namespace engine
