// One physics step: poses in, dynamic bodies prepared, collision detection (and the solver when
// there are dynamic bodies), poses of dynamic bodies out, then the contacts.
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {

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

}  // namespace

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

void PhysicsWorld::DetectCollisions(bool boundsCurrent) {
  ClearSensingManifolds();
  _sensing = true;
  if (boundsCurrent) {
    // Every moved object's bounds were pushed by the sync: no need to visit all of them again.
    _bt->world.computeOverlappingPairs();
    _bt->dispatcher.dispatchAllCollisionPairs(_bt->world.getPairCache(), _bt->world.getDispatchInfo(),
                                              &_bt->dispatcher);
  } else {
    _bt->world.performDiscreteCollisionDetection();
  }
  _sensing = false;
}

void PhysicsWorld::Step(float dt) {
  {
    BusyScope busy(_busy);
    ++_stepSerial;
    // Without dynamic bodies the sync pushes the bounds of kinematic objects itself.
    bool boundsPushed = _dynamicCount == 0;
    Sync(true);
    PrepareDynamicBodies(dt);
    if (_dynamicCount == 0) {
      // Nothing to solve: collision detection is all a step needs.
      DetectCollisions(boundsPushed);
    } else {
      ClearSensingManifolds();
      _bt->world.stepSimulation(dt, 0, dt);
      // Contacts describe the poses the step ends with, which moved bodies only reach now.
      ReadBackDynamicBodies();
      Sync(false);
      DetectCollisions(false);
    }
    FindSolidContacts();
    DeriveContacts();
    Dispatch();
  }
  if (_busy == 0) FreeTheDead();
}

}  // namespace engine
