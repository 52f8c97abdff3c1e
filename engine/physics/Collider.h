#pragma once
// Base of the 3D colliders. A collider takes part in physics while its object is live, active and
// the collider enabled; shape changes reach the physics world at its next step or ray cast.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
 public:
  Collider();
  // A copy has the authored shape and flags, a creation id of its own and no physics body yet.
  Collider(const Collider& other);
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's frame (scaled with the object).
  const glm::vec3& Center() const { return _center; }
  void SetCenter(const glm::vec3& center);

  // The nearest active, enabled rigid body on this object or an ancestor; null when static.
  Rigidbody* AttachedRigidbody() const;
  // Whether a world-space point lies inside the shape, at the transform's current placement.
  bool ContainsPoint(const glm::vec3& worldPoint) const;
  // Stable in creation order; contacts are dispatched sorted by it.
  uint64_t CreationId() const { return _creationId; }

 protected:
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void OnEnabled() final;
  void OnDisabled() final;

  // The shape in the collider's frame, centre excluded, sized for the object's lossy scale.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
  // A point relative to the scaled centre, in the object's rotation frame. `built` is the shape
  // CreateShape made for this scale, or null.
  virtual bool ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape* built) const = 0;

  glm::vec3 _center{0.0f};
  bool _isTrigger = false;
  uint64_t _creationId;
  uint32_t _shapeVersion = 0;
  ColliderEntry* _entry = nullptr;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
