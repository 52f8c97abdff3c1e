#pragma once
// Contact callbacks for components: a component that inherits this beside engine::Component is
// told about the contacts of the colliders on its object, and of those attached to a rigid body
// on its object, even while it is disabled (a contact may switch it back on); an inactive object
// hears nothing. Begin comes on the first physics step with an overlap, stay on each later one,
// end on the first step without; an object that is deactivated or destroyed gets no end, and a
// fresh begin once it is back. A trigger on either side makes the pair a trigger contact.
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class PhysicsWorld;

class ContactListener {
 public:
  virtual ~ContactListener() = default;

 protected:
  friend class PhysicsWorld;
  virtual void OnTriggerBegin(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerEnd(Collider& /*other*/) {}
  virtual void OnCollisionBegin(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionEnd(const Collision& /*collision*/) {}
};

}  // namespace engine
