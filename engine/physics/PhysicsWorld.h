#pragma once
// The Bullet world behind the physics components of one engine (internal to engine/physics).
// It exists while something is registered with it, and steps in the engine's fixed step.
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
struct ColliderEntry;
struct RigidbodyEntry;
struct ContactEvent;
struct BulletParts;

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
// World placement of an object from its local placements (rotation and lossy scale as the
// transform gives them).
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

  void Step(float dt);
  void SyncTransforms();
  std::optional<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    uint32_t layerMask, bool hitTriggers);

  bool Empty() const { return _colliders.empty() && _bodies.empty(); }
  Engine& OwnerEngine() const { return *_engine; }

  // Used by the Bullet callbacks.
  bool PairAllowed(const ColliderEntry* a, const ColliderEntry* b) const;
  bool ContainsPoint(const ColliderEntry& entry, const glm::vec3& worldPoint) const;

 private:
  void Sync(bool inStep);
  void UpdateAttachment(ColliderEntry& entry);
  void RebuildShape(ColliderEntry& entry, const glm::vec3& scale);
  void BuildOwnObject(ColliderEntry& entry);
  void TearDownOwnObject(ColliderEntry& entry);
  void BuildBody(RigidbodyEntry& body);
  void TearDownBody(RigidbodyEntry& body);
  void PushPose(ColliderEntry& entry, bool inStep);
  void PrepareDynamicBodies(float dt);
  void ClearSensingManifolds();
  void ReadBackDynamicBodies();
  void DeriveContacts(std::vector<ContactEvent>& events);
  void Dispatch(std::vector<ContactEvent>& events);
  void ForgetPairsOf(const ColliderEntry* entry);
  RigidbodyEntry* RegisteredBodyOn(const SceneObject* object) const;

  Engine* _engine;
  std::unique_ptr<BulletParts> _bt;
  std::vector<std::unique_ptr<ColliderEntry>> _colliders;
  std::vector<std::unique_ptr<RigidbodyEntry>> _bodies;
  std::unordered_map<const SceneObject*, RigidbodyEntry*> _bodyByObject;
  uint64_t _bodyGeneration = 1;
  uint64_t _matrixVersion = 0;
  glm::vec3 _gravity{0.0f};
  int _dynamicCount = 0;
  int _busy = 0;
  struct PairState;
  std::vector<PairState> _pairs;  // sorted by key
  SystemHandle _system;
};

}  // namespace engine
