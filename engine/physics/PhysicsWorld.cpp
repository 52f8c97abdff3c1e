#include "engine/physics/PhysicsWorld.h"

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

namespace engine {

// ---------------------------------------------------------------- bookkeeping

// The user pointer of every Bullet object: a collider's own object, or a dynamic body made of the
// solid colliders on its rigid body's object.
struct BodyRef {
  ColliderEntry* collider = nullptr;
  RigidbodyEntry* body = nullptr;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  uint64_t epoch = 0;  // a new one per registration: a reactivated collider is a new participant
  std::size_t index = 0;
  BodyRef ref;
  RigidbodyEntry* attached = nullptr;
  std::vector<const SceneObject*> chain;  // the object and its ancestors when attached was found
  uint64_t chainGeneration = 0;
  WorldPose pose;

  std::unique_ptr<btCollisionShape> shape;
  glm::vec3 shapeScale{0.0f};
  uint32_t shapeVersion = 0;
  bool shapeBuilt = false;

  // Its own Bullet object (static, kinematic or trigger), unless it is part of a dynamic body.
  std::unique_ptr<btRigidBody> own;
  const RigidbodyEntry* ownAttached = nullptr;
  bool ownTrigger = false;
  bool ownNoResponse = false;
  int ownLayer = 0;
  btTransform pushed;
  RigidbodyEntry* memberOf = nullptr;
};

struct RigidbodyEntry {
  Rigidbody* rigidbody = nullptr;
  SceneObject* object = nullptr;
  std::size_t index = 0;
  BodyRef ref;
  WorldPose pose;
  WorldPose written;  // what the last step wrote to the transform
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;  // dynamic bodies only
  std::vector<ColliderEntry*> members;
  std::vector<ColliderEntry*> wanted;
  int layer = 0;
  bool dirty = true;
};

struct RawPoint {
  glm::vec3 point;
  glm::vec3 normal;  // towards side a
  float separation;
};

struct ContactSide {
  Collider* collider = nullptr;
  std::shared_ptr<LifeToken> token;
  uint64_t epoch = 0;
  Rigidbody* body = nullptr;
  std::shared_ptr<LifeToken> bodyToken;
  glm::vec3 velocity{0.0f};
};

struct ContactEvent {
  enum class Phase { Begin, Stay, End };
  Phase phase;
  bool trigger;
  ContactSide a, b;  // a has the lower creation id
  std::vector<RawPoint> points;
};

struct PhysicsWorld::PairState {
  uint64_t lo, hi;
  ColliderEntry* a;
  ColliderEntry* b;
  bool trigger;
  std::vector<RawPoint> points;

  bool operator<(const PairState& o) const { return std::tie(lo, hi) < std::tie(o.lo, o.hi); }
};

namespace {

constexpr int kGroupStatic = 1;
constexpr int kGroupBody = 2;
// Triggers report true overlaps only; resting solid contacts hover about zero separation.
constexpr float kTriggerContactDistance = 0.0f;
constexpr float kSolidContactDistance = 0.005f;
constexpr float kMinimumMass = 1e-7f;
constexpr float kFriction = 0.6f;

btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

btTransform ColliderTransform(const ColliderEntry& e) {
  const WorldPose& p = e.pose;
  glm::vec3 origin = p.position + p.rotation * (e.collider->Center() * p.scale);
  return btTransform(ToBt(p.rotation), ToBt(origin));
}

std::vector<std::unique_ptr<PhysicsWorld>>& Worlds() {
  static std::vector<std::unique_ptr<PhysicsWorld>> worlds;
  return worlds;
}

uint64_t g_epoch = 0;

struct RefInfo {
  const RigidbodyEntry* attached;
  int layer;
};

RefInfo InfoOf(const BodyRef& r) {
  if (r.collider) return {r.collider->attached, r.collider->collider->Object().Layer()};
  return {r.body, r.body->object->Layer()};
}

// A contact needs a rigid body on one side, never two colliders of one body, and layers that meet.
bool Allowed(const RefInfo& a, const RefInfo& b) {
  if (!a.attached && !b.attached) return false;
  if (a.attached == b.attached) return false;
  return (CurrentPhysicsSettings().collides[a.layer] >> b.layer) & 1u;
}

class OverlapFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* r0 = static_cast<BodyRef*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* r1 = static_cast<BodyRef*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!r0 || !r1) return false;
    return Allowed(InfoOf(*r0), InfoOf(*r1));
  }
};

ColliderEntry* Resolve(const BodyRef* ref, int childIndex) {
  if (!ref) return nullptr;
  if (ref->collider) return ref->collider;
  const auto& members = ref->body->members;
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < members.size()) return members[childIndex];
  return members.size() == 1 ? members.front() : nullptr;
}

glm::vec3 LinearFactor(RigidbodyConstraints c) {
  return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

glm::vec3 AngularFactor(RigidbodyConstraints c) {
  return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

bool SamePlacement(const WorldPose& a, const WorldPose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

struct BusyScope {
  int& busy;
  explicit BusyScope(int& b) : busy(b) { ++busy; }
  ~BusyScope() { --busy; }
};

}  // namespace

struct BulletParts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  OverlapFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsSettings& CurrentPhysicsSettings() {
  static PhysicsSettings settings = [] {
    PhysicsSettings s;
    s.collides.fill(0xFFFFFFFFu);
    return s;
  }();
  return settings;
}

WorldPose ComputeWorldPose(const SceneObject& object) {
  const Transform& t = object.GetTransform();
  if (!object.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  WorldPose parent = ComputeWorldPose(*object.Parent());
  WorldPose out;
  out.position = parent.position + parent.rotation * (parent.scale * t.LocalPosition());
  out.rotation = parent.rotation * t.LocalRotation();
  out.scale = parent.scale * t.LocalScale();
  return out;
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(&engine), _bt(std::make_unique<BulletParts>()) {
  _bt->world.getPairCache()->setOverlapFilterCallback(&_bt->filter);
  // Static objects sleep; only moving ones need their bounds refreshed every step.
  _bt->world.setForceUpdateAllAabbs(false);
  _gravity = CurrentPhysicsSettings().gravity;
  _bt->world.setGravity(ToBt(_gravity));
  _matrixVersion = CurrentPhysicsSettings().matrixVersion;
  Engine* e = &engine;
  _system = engine.AddSystem(FramePhase::AfterFixedStep, [e] {
    for (auto& w : Worlds())
      if (w->_engine == e) {
        PhysicsWorld* world = w.get();
        world->Step(TimeState::kFixedDeltaTime);
        ReleaseIfEmpty(world);
        return;
      }
  });
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now; whatever is left must not point at a freed world.
  for (auto& b : _bodies) {
    TearDownBody(*b);
    b->rigidbody->_entry = nullptr;
    b->rigidbody->_world = nullptr;
  }
  for (auto& c : _colliders) {
    TearDownOwnObject(*c);
    c->collider->_entry = nullptr;
    c->collider->_world = nullptr;
  }
  _colliders.clear();
  _bodies.clear();
}

PhysicsWorld& PhysicsWorld::Acquire() {
  if (PhysicsWorld* w = Find()) return *w;
  Worlds().push_back(std::make_unique<PhysicsWorld>(Engine::Current()));
  return *Worlds().back();
}

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  for (auto& w : Worlds())
    if (w->_engine == e) return w.get();
  return nullptr;
}

void PhysicsWorld::ReleaseIfEmpty(PhysicsWorld* world) {
  if (!world || !world->Empty() || world->_busy > 0) return;
  auto& worlds = Worlds();
  auto it = std::find_if(worlds.begin(), worlds.end(), [&](auto& w) { return w.get() == world; });
  if (it == worlds.end()) return;
  std::unique_ptr<PhysicsWorld> doomed = std::move(*it);
  worlds.erase(it);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  if (c._entry) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->epoch = ++g_epoch;
  e->index = _colliders.size();
  e->ref.collider = e.get();
  c._entry = e.get();
  c._world = this;
  _colliders.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderEntry* e = c._entry;
  if (!e) return;
  ForgetPairsOf(e);
  if (e->memberOf) TearDownBody(*e->memberOf);
  TearDownOwnObject(*e);
  for (auto& b : _bodies) std::erase(b->wanted, e);
  std::size_t i = e->index;
  if (i + 1 != _colliders.size()) {
    std::swap(_colliders[i], _colliders.back());
    _colliders[i]->index = i;
  }
  c._entry = nullptr;
  c._world = nullptr;
  _colliders.pop_back();
}

void PhysicsWorld::Register(Rigidbody& r) {
  if (r._entry) return;
  auto e = std::make_unique<RigidbodyEntry>();
  e->rigidbody = &r;
  e->object = &r.Object();
  e->index = _bodies.size();
  e->ref.body = e.get();
  _bodyByObject.emplace(e->object, e.get());
  r._entry = e.get();
  r._world = this;
  ++_bodyGeneration;
  _bodies.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Rigidbody& r) {
  RigidbodyEntry* e = r._entry;
  if (!e) return;
  TearDownBody(*e);
  for (auto& c : _colliders)
    if (c->attached == e) c->attached = nullptr;
  auto it = _bodyByObject.find(e->object);
  if (it != _bodyByObject.end() && it->second == e) {
    _bodyByObject.erase(it);
    for (auto& other : _bodies)
      if (other.get() != e && other->object == e->object) {
        _bodyByObject.emplace(e->object, other.get());
        break;
      }
  }
  ++_bodyGeneration;
  std::size_t i = e->index;
  if (i + 1 != _bodies.size()) {
    std::swap(_bodies[i], _bodies.back());
    _bodies[i]->index = i;
  }
  r._entry = nullptr;
  r._world = nullptr;
  _bodies.pop_back();
}

void PhysicsWorld::Changed(Rigidbody& r) {
  if (r._entry) r._entry->dirty = true;
}

RigidbodyEntry* PhysicsWorld::RegisteredBodyOn(const SceneObject* object) const {
  if (_bodyByObject.empty()) return nullptr;
  auto it = _bodyByObject.find(object);
  return it == _bodyByObject.end() ? nullptr : it->second;
}

void PhysicsWorld::ForgetPairsOf(const ColliderEntry* e) {
  std::erase_if(_pairs, [&](const PairState& p) { return p.a == e || p.b == e; });
}

// ---------------------------------------------------------------- building

void PhysicsWorld::UpdateAttachment(ColliderEntry& e) {
  bool same = e.chainGeneration == _bodyGeneration;
  std::size_t depth = 0;
  for (const SceneObject* p = &e.collider->Object(); p && same; p = p->Parent(), ++depth)
    same = depth < e.chain.size() && e.chain[depth] == p;
  if (same && depth == e.chain.size()) return;
  e.chain.clear();
  e.attached = nullptr;
  for (const SceneObject* p = &e.collider->Object(); p; p = p->Parent()) {
    e.chain.push_back(p);
    if (!e.attached) e.attached = RegisteredBodyOn(p);
  }
  e.chainGeneration = _bodyGeneration;
}

void PhysicsWorld::RebuildShape(ColliderEntry& e, const glm::vec3& scale) {
  std::unique_ptr<btCollisionShape> shape = e.collider->CreateShape(scale);
  if (e.own && shape && e.shape && shape->getShapeType() == e.shape->getShapeType()) {
    // Same kind of shape (a scale tween): swapped in place, the object keeps its pairs.
    e.own->setCollisionShape(shape.get());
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
  btTransform t = ColliderTransform(e);
  e.own->setWorldTransform(t);
  e.own->setInterpolationWorldTransform(t);
  e.pushed = t;
  if (kinematic) _bt->world.addRigidBody(e.own.get(), kGroupBody, kGroupStatic | kGroupBody);
  else _bt->world.addRigidBody(e.own.get(), kGroupStatic, kGroupBody);
  if (kinematic) e.own->setActivationState(DISABLE_DEACTIVATION);
  e.ownAttached = e.attached;
  e.ownTrigger = c.IsTrigger();
  e.ownNoResponse = noResponse;
  e.ownLayer = c.Object().Layer();
}

void PhysicsWorld::TearDownOwnObject(ColliderEntry& e) {
  if (!e.own) return;
  _bt->world.removeRigidBody(e.own.get());
  e.own.reset();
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
  _bt->world.addRigidBody(b.body.get(), kGroupBody, kGroupStatic | kGroupBody);
  b.body->setActivationState(DISABLE_DEACTIVATION);
  b.layer = b.object->Layer();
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
  // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
  // velocity from the two.
  if (!kinematic) e.own->setInterpolationWorldTransform(t);
  if (!inStep || !kinematic) _bt->world.updateSingleAabb(e.own.get());
  e.pushed = t;
}

void PhysicsWorld::Sync(bool inStep) {
  const PhysicsSettings& settings = CurrentPhysicsSettings();
  bool matrixChanged = settings.matrixVersion != _matrixVersion;
  _matrixVersion = settings.matrixVersion;
  if (settings.gravity != _gravity) {
    _gravity = settings.gravity;
    _bt->world.setGravity(ToBt(_gravity));
  }
  for (auto& b : _bodies) b->wanted.clear();

  for (auto& up : _colliders) {
    ColliderEntry& e = *up;
    Collider& c = *e.collider;
    UpdateAttachment(e);
    e.pose = ComputeWorldPose(c.Object());
    glm::vec3 scale = glm::abs(e.pose.scale);
    if (!e.shapeBuilt || e.shapeVersion != c._shapeVersion || scale != e.shapeScale) RebuildShape(e, scale);
    if (!e.shape) {
      if (e.memberOf) TearDownBody(*e.memberOf);
      TearDownOwnObject(e);
      continue;
    }
    bool member = e.attached && !e.attached->rigidbody->IsKinematic() && e.attached->object == &c.Object() &&
                  !c.IsTrigger();
    if (member) {
      TearDownOwnObject(e);
      e.attached->wanted.push_back(&e);
      continue;
    }
    if (e.memberOf) TearDownBody(*e.memberOf);
    bool noResponse = c.IsTrigger() || (e.attached && !e.attached->rigidbody->IsKinematic());
    if (e.own && (e.ownAttached != e.attached || e.ownTrigger != c.IsTrigger() || e.ownNoResponse != noResponse ||
                  e.ownLayer != c.Object().Layer() || matrixChanged))
      TearDownOwnObject(e);
    if (!e.own) BuildOwnObject(e);
    else PushPose(e, inStep);
  }

  for (auto& up : _bodies) {
    RigidbodyEntry& b = *up;
    b.pose = ComputeWorldPose(*b.object);
    if (b.rigidbody->IsKinematic()) {
      if (b.body) TearDownBody(b);
      continue;
    }
    if (b.body && (b.dirty || b.wanted != b.members || b.layer != b.object->Layer() || matrixChanged)) TearDownBody(b);
    if (!b.body) {
      BuildBody(b);
    } else if (!SamePlacement(b.pose, b.written)) {
      // Moved by its transform since the last step: the body follows.
      btTransform t(ToBt(b.pose.rotation), ToBt(b.pose.position));
      b.body->setWorldTransform(t);
      b.body->setInterpolationWorldTransform(t);
      _bt->world.updateSingleAabb(b.body.get());
      b.written = b.pose;
    }
  }
}

void PhysicsWorld::SyncTransforms() { Sync(false); }

// ---------------------------------------------------------------- stepping

void PhysicsWorld::PrepareDynamicBodies(float dt) {
  for (auto& up : _bodies) {
    RigidbodyEntry& b = *up;
    Rigidbody& r = *b.rigidbody;
    if (!b.body) {
      r.ClearAccumulators();
      continue;
    }
    btRigidBody& body = *b.body;
    glm::vec3 lf = LinearFactor(r.Constraints());
    glm::vec3 af = AngularFactor(r.Constraints());
    body.setLinearFactor(ToBt(lf));
    body.setAngularFactor(ToBt(af));
    body.setGravity(r.UseGravity() ? ToBt(_gravity) : btVector3(0, 0, 0));
    glm::vec3 v = r._velocity / (1.0f + dt * std::max(0.0f, r._drag)) + r._velocityChange + r._acceleration * dt;
    glm::vec3 w = r._angularVelocity / (1.0f + dt * std::max(0.0f, r._angularDrag)) + r._angularVelocityChange +
                  r._angularAcceleration * dt;
    body.setLinearVelocity(ToBt(v * lf));
    body.setAngularVelocity(ToBt(w * af));
    body.updateInertiaTensor();
    if (r._impulse != glm::vec3(0.0f)) body.applyCentralImpulse(ToBt(r._impulse));
    if (r._angularImpulse != glm::vec3(0.0f)) body.applyTorqueImpulse(ToBt(r._angularImpulse));
    if (r._force != glm::vec3(0.0f)) body.applyCentralForce(ToBt(r._force));
    if (r._torque != glm::vec3(0.0f)) body.applyTorque(ToBt(r._torque));
    r.ClearAccumulators();
  }
}

void PhysicsWorld::ReadBackDynamicBodies() {
  for (auto& up : _bodies) {
    RigidbodyEntry& b = *up;
    if (!b.body) continue;
    Rigidbody& r = *b.rigidbody;
    r._velocity = ToGlm(b.body->getLinearVelocity());
    r._angularVelocity = ToGlm(b.body->getAngularVelocity());
    const btTransform& t = b.body->getWorldTransform();
    Transform& transform = b.object->GetTransform();
    transform.SetPosition(ToGlm(t.getOrigin()));
    transform.SetRotation(glm::normalize(ToGlm(t.getRotation())));
    b.written = ComputeWorldPose(*b.object);
  }
}

void PhysicsWorld::ClearSensingManifolds() {
  // Bullet keeps contact points from earlier steps and drops them only once they drift apart
  // sideways or separate; a point that jumped deeper (a teleport along the normal) would stay.
  // Contacts that no solver needs are recomputed from scratch instead.
  btDispatcher& dispatcher = _bt->dispatcher;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool solved = (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) && a->hasContactResponse() &&
                  b->hasContactResponse();
    if (!solved) m->clearManifold();
  }
}

void PhysicsWorld::Step(float dt) {
  BusyScope busy(_busy);
  Sync(true);
  PrepareDynamicBodies(dt);
  ClearSensingManifolds();
  _bt->world.stepSimulation(dt, 0, dt);
  if (_dynamicCount > 0) {
    // Contacts describe the poses the step ends with, which moved bodies only reach now.
    ReadBackDynamicBodies();
    Sync(false);
    ClearSensingManifolds();
    _bt->world.performDiscreteCollisionDetection();
  }
  std::vector<ContactEvent> events;
  DeriveContacts(events);
  Dispatch(events);
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::PairAllowed(const ColliderEntry* a, const ColliderEntry* b) const {
  return Allowed({a->attached, a->collider->Object().Layer()}, {b->attached, b->collider->Object().Layer()});
}

void PhysicsWorld::DeriveContacts(std::vector<ContactEvent>& events) {
  std::vector<PairState> found;
  btDispatcher& dispatcher = _bt->dispatcher;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    if (n == 0) continue;
    auto* r0 = static_cast<const BodyRef*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<const BodyRef*>(m->getBody1()->getUserPointer());
    PairState* last = nullptr;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      ColliderEntry* c0 = Resolve(r0, p.m_index0);
      ColliderEntry* c1 = Resolve(r1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->collider->IsTrigger() || c1->collider->IsTrigger();
      if (!(p.getDistance() < (trigger ? kTriggerContactDistance : kSolidContactDistance))) continue;
      bool swapped = c1->collider->CreationId() < c0->collider->CreationId();
      ColliderEntry* a = swapped ? c1 : c0;
      ColliderEntry* b = swapped ? c0 : c1;
      if (!last || last->a != a || last->b != b) {
        if (!PairAllowed(a, b)) continue;
        found.push_back({a->collider->CreationId(), b->collider->CreationId(), a, b, trigger, {}});
        last = &found.back();
      }
      if (!trigger) {
        // Bullet's normal points from body 1 towards body 0.
        glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
        if (swapped) normal = -normal;
        glm::vec3 point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
        last->points.push_back({point, normal, p.getDistance()});
      }
    }
  }
  std::sort(found.begin(), found.end());
  // The same pair from several manifolds becomes one.
  std::size_t w = 0;
  for (std::size_t r = 0; r < found.size(); ++r) {
    if (w > 0 && found[w - 1].lo == found[r].lo && found[w - 1].hi == found[r].hi) {
      auto& pts = found[w - 1].points;
      pts.insert(pts.end(), found[r].points.begin(), found[r].points.end());
      continue;
    }
    if (w != r) found[w] = std::move(found[r]);
    ++w;
  }
  found.resize(w);

  auto side = [](ColliderEntry* e) {
    ContactSide s;
    s.collider = e->collider;
    s.token = e->collider->Token();
    s.epoch = e->epoch;
    if (e->attached) {
      s.body = e->attached->rigidbody;
      s.bodyToken = s.body->Token();
      s.velocity = s.body->Velocity();
    }
    return s;
  };
  auto emit = [&](ContactEvent::Phase phase, const PairState& p) {
    events.push_back({phase, p.trigger, side(p.a), side(p.b), phase == ContactEvent::Phase::End ? std::vector<RawPoint>{} : p.points});
  };
  std::size_t i = 0, j = 0;
  while (i < found.size() || j < _pairs.size()) {
    if (j == _pairs.size() || (i < found.size() && found[i] < _pairs[j])) {
      emit(ContactEvent::Phase::Begin, found[i++]);
    } else if (i == found.size() || _pairs[j] < found[i]) {
      emit(ContactEvent::Phase::End, _pairs[j++]);
    } else {
      if (found[i].trigger == _pairs[j].trigger) {
        emit(ContactEvent::Phase::Stay, found[i]);
      } else {
        emit(ContactEvent::Phase::End, _pairs[j]);
        emit(ContactEvent::Phase::Begin, found[i]);
      }
      ++i;
      ++j;
    }
  }
  for (auto& p : found) p.points.clear();
  _pairs = std::move(found);
}

namespace {

struct Listener {
  ContactListener* listener;
  Component* component;
  std::shared_ptr<LifeToken> token;
};

}  // namespace

void PhysicsWorld::Dispatch(std::vector<ContactEvent>& events) {
  using Phase = ContactEvent::Phase;
  // Gone, deactivated or disabled since the step: a collider leaves its pairs without a call.
  auto SideValid = [](const ContactSide& s) {
    return s.token->alive && s.collider->_entry && s.collider->_entry->epoch == s.epoch;
  };
  std::vector<Listener> listeners;
  auto deliver = [&](const ContactEvent& ev, const ContactSide& self, const ContactSide& other, bool selfIsA) {
    listeners.clear();
    auto collect = [&](const SceneObject& o) {
      for (auto& c : o.Components())
        if (auto* l = dynamic_cast<ContactListener*>(c.get())) listeners.push_back({l, c.get(), c->Token()});
    };
    SceneObject& own = self.collider->Object();
    collect(own);
    if (self.body && self.bodyToken->alive && &self.body->Object() != &own) collect(self.body->Object());
    if (listeners.empty()) return;
    std::optional<Collision> collision;
    if (!ev.trigger) {
      collision.emplace();
      collision->thisCollider = self.collider;
      collision->collider = other.collider;
      collision->rigidbody = other.body && other.bodyToken->alive ? other.body : nullptr;
      collision->object = &other.collider->Object();
      collision->relativeVelocity = self.velocity - other.velocity;
      for (const RawPoint& p : ev.points)
        collision->contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, p.separation});
    }
    // Handlers may add components or destroy anything: walk a copy, recheck before every call.
    auto local = listeners;
    for (auto& l : local) {
      if (!SideValid(self) || !SideValid(other)) return;
      // Disabled listeners are told too: a contact may be what switches them back on.
      if (!l.token->alive || !l.component->Object().ActiveInHierarchy()) continue;
      const char* what = "";
      try {
        Collider& otherCollider = *other.collider;
        if (ev.trigger) {
          switch (ev.phase) {
            case Phase::Begin: what = "OnTriggerBegin"; l.listener->OnTriggerBegin(otherCollider); break;
            case Phase::Stay: what = "OnTriggerStay"; l.listener->OnTriggerStay(otherCollider); break;
            case Phase::End: what = "OnTriggerEnd"; l.listener->OnTriggerEnd(otherCollider); break;
          }
        } else {
          switch (ev.phase) {
            case Phase::Begin: what = "OnCollisionBegin"; l.listener->OnCollisionBegin(*collision); break;
            case Phase::Stay: what = "OnCollisionStay"; l.listener->OnCollisionStay(*collision); break;
            case Phase::End: what = "OnCollisionEnd"; l.listener->OnCollisionEnd(*collision); break;
          }
        }
      } catch (const std::exception& e) {
        Log::Error("{}.{} on '{}' failed: {}", ShortTypeName(typeid(*l.component)), what,
                   l.token->alive ? l.component->Object().Name() : "?", e.what());
      }
    }
  };
  for (const ContactEvent& ev : events) {
    if (!SideValid(ev.a) || !SideValid(ev.b)) continue;
    deliver(ev, ev.a, ev.b, true);
    if (!SideValid(ev.a) || !SideValid(ev.b)) continue;
    deliver(ev, ev.b, ev.a, false);
  }
}

// ---------------------------------------------------------------- queries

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

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* ref = static_cast<const BodyRef*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!ref) return false;
    const SceneObject& o = ref->collider ? ref->collider->collider->Object() : *ref->body->object;
    if (!(_mask & Layers::Mask(o.Layer())) || !o.ActiveInHierarchy()) return false;
    return _triggers || !ref->collider || !ref->collider->collider->IsTrigger();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* ref = static_cast<const BodyRef*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* c = Resolve(ref, child);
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
  if (!(len > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return std::nullopt;
  if (_colliders.empty()) return std::nullopt;
  glm::vec3 dir = direction / len;
  Sync(false);
  // An endless ray ends where the world's bounds do, so hit fractions keep their precision.
  btVector3 lo, hi;
  _bt->broadphase.getBroadphaseAabb(lo, hi);
  glm::vec3 center = ToGlm((lo + hi) * 0.5f);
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
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  glm::vec3 n = ToGlm(callback.normal);
  float nl = glm::length(n);
  hit.normal = nl > 0.0f ? n / nl : -dir;
  return hit;
}

}  // namespace engine
