/*
 * Stores a rigid body's settings and pending forces and ties its registration to being enabled.
 * Enabling registers it with the physics world; disabling or destroying it unregisters it and then
 * releases the world if that left it empty. Changes of mass or kinematic state are reported to the
 * world, while drag is only stored.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// _entry and _world are left at null, so two components never share one registration.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _constraints(other._constraints) {}

Rigidbody::~Rigidbody() {
  // The local copy is needed because Unregister clears _world before the release.
  if (PhysicsWorld* w = _world) {
    w->Unregister(*this);
    PhysicsWorld::ReleaseIfEmpty(w);
  }
}

void Rigidbody::OnEnabled() { PhysicsWorld::Acquire().Register(*this); }

void Rigidbody::OnDisabled() {
  if (PhysicsWorld* w = _world) {
    w->Unregister(*this);
    PhysicsWorld::ReleaseIfEmpty(w);
  }
}

void Rigidbody::Changed() {
  if (_world) _world->Changed(*this);
}

void Rigidbody::SetMass(float mass) {
  _mass = mass;
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again returns early and so keeps the pending forces.
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  // Otherwise forces gathered while dynamic would still be waiting when the body turns dynamic
  // again.
  ClearAccumulators();
  Changed();
}

void Rigidbody::SetDrag(float drag) { _drag = drag; }

void Rigidbody::SetAngularDrag(float drag) { _angularDrag = drag; }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _force += force; break;
    case ForceMode::Acceleration: _acceleration += force; break;
    case ForceMode::Impulse: _impulse += force; break;
    case ForceMode::VelocityChange: _velocityChange += force; break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force: _torque += torque; break;
    case ForceMode::Acceleration: _angularAcceleration += torque; break;
    case ForceMode::Impulse: _angularImpulse += torque; break;
    case ForceMode::VelocityChange: _angularVelocityChange += torque; break;
  }
}

void Rigidbody::ClearAccumulators() {
  _force = _acceleration = _impulse = _velocityChange = glm::vec3(0.0f);
  _torque = _angularAcceleration = _angularImpulse = _angularVelocityChange = glm::vec3(0.0f);
}

}  // namespace engine
