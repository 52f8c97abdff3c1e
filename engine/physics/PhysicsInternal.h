#pragma once
// What the physics world keeps per collider and per rigid body, and the Bullet objects it drives
// (internal to engine/physics).
#include "engine/core/SceneObject.h"
#include "engine/physics/MotionBroadphase.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Component;
class ContactListener;
class Rigidbody;
struct ColliderEntry;
struct RigidbodyEntry;

// Every Bullet object also carries, in its user indices, whether it is a trigger and the id of
// the body it moves with (0 when static), so the near callback rejects pairs without following
// the user pointer.
inline void Tag(btCollisionObject& o, bool trigger, const RigidbodyEntry* attached);

// The user pointer of every Bullet object: a collider's own object, or a dynamic body made of the
// solid colliders on its rigid body's object.
struct BodyRef {
  ColliderEntry* collider = nullptr;
  RigidbodyEntry* body = nullptr;
};

// The contact-callback components of one object, as of its components stamp.
struct ListenerCache {
  struct Entry {
    Component* component;
    ContactListener* listener;
  };
  uint64_t stamp = 0;
  std::vector<Entry> entries;
  // Fresh for the object's current components.
  const std::vector<Entry>& For(const SceneObject& object) {
    if (stamp != object.ComponentsStamp()) Refresh(object);
    return entries;
  }
  void Refresh(const SceneObject& object);
};

struct RawContactPoint {
  glm::vec3 point;
  glm::vec3 normal;  // towards the owning side
  float separation;
};

// A contact this collider owns (it has the lower creation id), kept in the partner's id order.
struct Partner {
  uint64_t id;
  ColliderEntry* other;
  uint64_t seen;     // the step that last found the overlap
  bool trigger;      // as it began
  bool began;        // it had a begin already
  bool flipped;      // found this step with the other kind: the old contact ends, a new one begins
  std::vector<RawContactPoint> points;  // this step's, for a solid contact
};

struct ColliderEntry {
  Collider* collider = nullptr;  // null once unregistered (kept until the step ends)
  SceneObject* object = nullptr;
  uint64_t id = 0;  // the collider's creation id
  std::size_t index = 0;
  BodyRef ref;
  RigidbodyEntry* attached = nullptr;
  uint64_t attachedGeneration = 0;

  // What the last sync saw: a collider whose transform stamp, layer and generation are the same
  // needs nothing.
  const Transform* transform = nullptr;
  uint64_t stamp = 0;
  uint64_t generation = 0;
  bool dirty = true;  // shape or trigger flag changed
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
  // The own object's bounds about its origin, for the shape and rotation they were taken with: a
  // collider that only moves shifts them instead of asking its shape again.
  const btCollisionShape* boundsShape = nullptr;
  btMatrix3x3 boundsBasis;
  btVector3 boundsMin, boundsMax;
  RigidbodyEntry* memberOf = nullptr;  // the dynamic body it is part of
  RigidbodyEntry* wantedBy = nullptr;  // the dynamic body it should be part of

  std::vector<Partner> partners;
  ListenerCache listeners;
};

struct RigidbodyEntry {
  Rigidbody* rigidbody = nullptr;  // null once unregistered (kept until the step ends)
  int id = 0;                      // unique in the world, never 0
  SceneObject* object = nullptr;
  std::size_t index = 0;
  BodyRef ref;
  WorldPose pose;
  WorldPose written;  // what the last step wrote to the transform
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;  // dynamic bodies only
  std::vector<ColliderEntry*> members;
  std::vector<ColliderEntry*> wanted;  // by creation id
  int layer = 0;
  bool dirty = true;
  ListenerCache listeners;
};

// Broadphase groups: bit `layer` of the object's layer; masks are rows of the layer matrix. The
// pair filter adds the one rule bits cannot hold: two static objects never meet.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(o0->isStaticObject() && o1->isStaticObject());
  }
};

// Trigger pairs get a yes/no overlap test; solid pairs Bullet's contact points.
void SensingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

class SensingDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  PhysicsWorld* world = nullptr;
};

struct BulletParts {
  // A moving object's tree bounds reach this many of its last steps ahead: a crowd walking on
  // leaves the tree alone for that many steps.
  static constexpr btScalar kStepsAhead = 25.0f;
  btDefaultCollisionConfiguration configuration;
  SensingDispatcher dispatcher{&configuration};
  MotionBroadphase broadphase{kStepsAhead};
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

inline void Tag(btCollisionObject& o, bool trigger, const RigidbodyEntry* attached) {
  o.setUserIndex(trigger ? 1 : 0);
  o.setUserIndex2(attached ? attached->id : 0);
}

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// The collider of a Bullet object, for a compound child index when the object is a dynamic body.
ColliderEntry* ResolveCollider(const BodyRef* ref, int childIndex);

struct ContactEvent {
  enum class Phase : uint8_t { Begin, Stay, End };
  Phase phase;
  bool trigger;
  ColliderEntry* a;  // the lower creation id
  ColliderEntry* b;
  RigidbodyEntry* bodyA;
  RigidbodyEntry* bodyB;
  glm::vec3 velocityA;
  glm::vec3 velocityB;
  uint32_t firstPoint;  // in the world's points of this step
  uint32_t pointCount;
};

// While the world steps or dispatches, nothing it walks is freed.
struct BusyScope {
  int& busy;
  explicit BusyScope(int& b) : busy(b) { ++busy; }
  ~BusyScope() { --busy; }
};

}  // namespace engine
