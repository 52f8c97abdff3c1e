#pragma once
// The Bullet world behind the physics components of one engine (internal to engine/physics).
// It exists while something is registered with it, and steps in the engine's fixed step. Its
// work is split by concern: PhysicsWorld.cpp (lifetime, registration), PhysicsBuild.cpp (Bullet
// objects), PhysicsSync.cpp (poses from the transforms), PhysicsStep.cpp (stepping),
// PhysicsContacts.cpp (begin/stay/end and dispatch), PhysicsQueries.cpp (ray casts).
#include "engine/core/Engine.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct ColliderEntry;
struct RigidbodyEntry;
struct ContactEvent;
struct RawContactPoint;
struct BulletParts;
struct BodyRef;
}  // namespace engine
class btCollisionObject;
class btManifoldPoint;
namespace engine {

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> collides{};  // bit b of row a: layers a and b collide
  uint64_t matrixVersion = 0;
};
PhysicsSettings& CurrentPhysicsSettings();

struct WorldPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
// World placement of an object (rotation and lossy scale as the transform gives them).
WorldPose ComputeWorldPose(const SceneObject& object);

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, made on first use; Find gives null when there is none.
  static PhysicsWorld& Acquire();
  static PhysicsWorld* Find();
  // Frees the world once nothing is registered and it is not stepping.
  static void ReleaseIfEmpty(PhysicsWorld* world);

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // A rigid body's kind or mass changed.
  void Changed(Rigidbody& body);
  // A collider's shape or trigger flag changed.
  void Changed(Collider& collider);

  void Step(float dt);
  void SyncTransforms();
  std::optional<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    uint32_t layerMask, bool hitTriggers);

  bool Empty() const { return _colliders.empty() && _bodies.empty(); }
  Engine& OwnerEngine() const { return *_engine; }

  // Used by the Bullet callbacks.
  bool ContainsPoint(const ColliderEntry& entry, const glm::vec3& worldPoint) const;
  void SenseTriggerPair(const BodyRef& a, const btCollisionObject& objectA, const BodyRef& b,
                        const btCollisionObject& objectB);

 private:
  // Building (PhysicsBuild.cpp).
  void UpdateAttachment(ColliderEntry& entry);
  void RebuildShape(ColliderEntry& entry, const glm::vec3& scale);
  void BuildOwnObject(ColliderEntry& entry);
  void TearDownOwnObject(ColliderEntry& entry);
  void BuildBody(RigidbodyEntry& body);
  void TearDownBody(RigidbodyEntry& body);
  void PushPose(ColliderEntry& entry, bool inStep);
  void PushBounds(ColliderEntry& entry);
  RigidbodyEntry* RegisteredBodyOn(const SceneObject* object) const;
  void Want(ColliderEntry& entry, RigidbodyEntry* body);
  // Sync (PhysicsSync.cpp).
  void Sync(bool inStep);
  void SyncCollider(ColliderEntry& entry, bool inStep, bool matrixChanged, bool structural);
  // Stepping (PhysicsStep.cpp).
  void PrepareDynamicBodies(float dt);
  void ClearSensingManifolds();
  void ReadBackDynamicBodies();
  void DetectCollisions(bool boundsCurrent);
  // Contacts (PhysicsContacts.cpp).
  void FindSolidContacts();
  void Found(ColliderEntry* a, ColliderEntry* b, bool trigger, const btManifoldPoint* point);
  void DeriveContacts();
  void Dispatch();
  void ForgetPairsOf(ColliderEntry* entry);
  void FreeTheDead();

  Engine* _engine;
  std::unique_ptr<BulletParts> _bt;
  std::vector<std::unique_ptr<ColliderEntry>> _colliders;
  // Beside each collider, what its last sync saw of its transform: the per-step check reads
  // this array and one stamp per collider. A null transform means: check it in full.
  struct Watch {
    const Transform* transform;
    uint64_t stamp;
  };
  std::vector<Watch> _watch;
  uint64_t _structureStamp = 0;
  uint64_t _watchedGeneration = 0;
  int _lastBodyId = 0;
  std::vector<std::unique_ptr<RigidbodyEntry>> _bodies;
  std::unordered_map<const SceneObject*, RigidbodyEntry*> _bodyByObject;
  // Unregistered while the world was busy: freed once it is not.
  std::vector<std::unique_ptr<ColliderEntry>> _deadColliders;
  std::vector<std::unique_ptr<RigidbodyEntry>> _deadBodies;
  uint64_t _generation = 1;  // bodies came or went or changed kind: every attachment is checked
  uint64_t _matrixVersion = 0;
  uint64_t _syncedStamp = 0;  // the newest transform stamp at the last full sync
  bool _changed = true;       // something registered, unregistered or changed since then
  glm::vec3 _gravity{0.0f};
  int _dynamicCount = 0;
  int _busy = 0;
  bool _sensing = false;  // trigger pairs are tested in this collision pass
  uint64_t _stepSerial = 0;
  std::vector<ColliderEntry*> _owners;  // colliders owning contacts, by creation id
  std::vector<ContactEvent> _events;
  std::vector<RawContactPoint> _points;  // of this step's solid events
  SystemHandle _system;
};

}  // namespace engine
