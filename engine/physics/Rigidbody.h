#pragma once
// A body that physics moves (dynamic) or that moves with its transform (kinematic). Colliders on
// its object and below it are attached to it; a contact needs a rigid body on at least one side.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class PhysicsWorld;
struct RigidbodyEntry;

enum class ForceMode {
  Force,           // mass x distance / s^2, over the next step
  Acceleration,    // distance / s^2, over the next step, whatever the mass
  Impulse,         // mass x distance / s, at the next step
  VelocityChange,  // distance / s, at the next step, whatever the mass
};

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flags)) != 0;
}

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  // A copy has the authored settings, is at rest and has no physics body yet.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use) { _useGravity = use; }
  // Linear and angular damping: each step scales the velocity by 1 / (1 + dt x drag).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints) { _constraints = constraints; }

  // World space; the angular velocity in radians per second. Kinematic bodies keep what is set.
  const glm::vec3& Velocity() const { return _velocity; }
  void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }
  const glm::vec3& AngularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(const glm::vec3& velocity) { _angularVelocity = velocity; }

  // Accumulated and applied at the next physics step; kinematic bodies ignore them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

 private:
  friend class PhysicsWorld;
  void OnEnabled() final;
  void OnDisabled() final;
  void Changed();
  void ClearAccumulators();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _isKinematic = false;
  bool _useGravity = true;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  glm::vec3 _velocity{0.0f};
  glm::vec3 _angularVelocity{0.0f};
  glm::vec3 _force{0.0f};
  glm::vec3 _acceleration{0.0f};
  glm::vec3 _impulse{0.0f};
  glm::vec3 _velocityChange{0.0f};
  glm::vec3 _torque{0.0f};
  glm::vec3 _angularAcceleration{0.0f};
  glm::vec3 _angularImpulse{0.0f};
  glm::vec3 _angularVelocityChange{0.0f};
  RigidbodyEntry* _entry = nullptr;
  PhysicsWorld* _world = nullptr;
};

}  // namespace engine
