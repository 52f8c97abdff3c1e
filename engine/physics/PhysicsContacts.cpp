// Contacts: which pairs touch this step, begin/stay/end, and the calls to the listeners.
//
// Finding. Bullet's broadphase offers pairs whose bounds overlap and whose layers meet (group and
// mask bits), never two static objects. The near callback drops pairs without a rigid body on
// either side and pairs of one body's own colliders. A pair with a trigger on either side gets a
// yes/no overlap test of the two shapes (each child of a dynamic body's compound on its own) and
// no contact points; a solid pair goes to Bullet, whose contact manifolds are read after the
// collision pass (points closer than a small distance count).
//
// Begin/stay/end. Each found pair is recorded with the collider of the lower creation id (its
// owner), in the owner's list of partners kept in partner-id order, stamped with the step's
// serial number. The owners themselves are kept in creation-id order. Walking the owners and then
// their partners visits every pair in (lower id, higher id) order without sorting anything: a
// pair stamped this step and new is a begin, stamped and known a stay (an end and a fresh begin
// when it changed between trigger and solid), not stamped an end, after which it is dropped.
// A collider that leaves the world (disabled, deactivated, destroyed) drops its pairs at once,
// so it gets no end; back again it is a new participant and begins afresh.
//
// Dispatch. The events of the step are then delivered in that order, each to side a first and
// then to side b: to the contact listeners among the components of the collider's object and of
// its rigid body's object, disabled ones too, as long as the object is active. Listener lists are
// cached per object and refreshed when its components change. Handlers may destroy, deactivate
// or move anything: before every call both sides are checked (a collider that left the world
// ends the event), and entries of colliders that left during the step are freed only after it.
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Resting solid contacts hover about zero separation.
constexpr float kSolidContactDistance = 0.005f;

bool ById(const ColliderEntry* e, uint64_t id) { return e->id < id; }

}  // namespace

void ListenerCache::Refresh(const SceneObject& object) {
  entries.clear();
  for (auto& c : object.Components())
    if (auto* l = ComponentCast<ContactListener>(c.get())) entries.push_back({c.get(), l});
  stamp = object.ComponentsStamp();
}

// ---------------------------------------------------------------- finding

void SensingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A contact needs a rigid body on one side, and never joins two colliders of one body.
  int body0 = o0->getUserIndex2(), body1 = o1->getUserIndex2();
  if (body0 == body1) return;
  auto* r0 = static_cast<const BodyRef*>(o0->getUserPointer());
  auto* r1 = static_cast<const BodyRef*>(o1->getUserPointer());
  if (!r0 || !r1) return;
  if (o0->getUserIndex() || o1->getUserIndex()) {
    // The broadphase pairs fat bounds; the proxies hold the tight ones.
    const btBroadphaseProxy& p0 = *pair.m_pProxy0;
    const btBroadphaseProxy& p1 = *pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax)) return;
    static_cast<SensingDispatcher&>(dispatcher).world->SenseTriggerPair(*r0, *o0, *r1, *o1);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::SenseTriggerPair(const BodyRef& ra, const btCollisionObject& oa, const BodyRef& rb,
                                    const btCollisionObject& ob) {
  if (!_sensing) return;
  // At most one side is a dynamic body's compound: triggers are never part of one.
  const BodyRef* compoundRef = ra.body ? &ra : rb.body ? &rb : nullptr;
  if (!compoundRef) {
    if (ShapesOverlap(*oa.getCollisionShape(), oa.getWorldTransform(), *ob.getCollisionShape(), ob.getWorldTransform()))
      Found(ra.collider, rb.collider, true, nullptr);
    return;
  }
  const btCollisionObject& co = compoundRef == &ra ? oa : ob;
  const BodyRef& otherRef = compoundRef == &ra ? rb : ra;
  const btCollisionObject& other = compoundRef == &ra ? ob : oa;
  if (!otherRef.collider) return;
  const auto& compound = static_cast<const btCompoundShape&>(*co.getCollisionShape());
  const auto& members = compoundRef->body->members;
  int n = std::min(compound.getNumChildShapes(), static_cast<int>(members.size()));
  for (int i = 0; i < n; ++i) {
    btTransform child = co.getWorldTransform() * compound.getChildTransform(i);
    if (ShapesOverlap(*compound.getChildShape(i), child, *other.getCollisionShape(), other.getWorldTransform()))
      Found(members[i], otherRef.collider, true, nullptr);
  }
}

void PhysicsWorld::Found(ColliderEntry* c0, ColliderEntry* c1, bool trigger, const btManifoldPoint* point) {
  if (!c0 || !c1 || c0 == c1) return;
  bool swapped = c1->id < c0->id;
  ColliderEntry* a = swapped ? c1 : c0;
  ColliderEntry* b = swapped ? c0 : c1;
  auto& ps = a->partners;
  auto it = std::lower_bound(ps.begin(), ps.end(), b->id, [](const Partner& p, uint64_t id) { return p.id < id; });
  if (it == ps.end() || it->id != b->id) {
    if (ps.empty()) _owners.insert(std::lower_bound(_owners.begin(), _owners.end(), a->id, ById), a);
    it = ps.insert(it, Partner{b->id, b, 0, trigger, false, false, {}});
  }
  Partner& p = *it;
  if (p.seen != _stepSerial) {
    p.seen = _stepSerial;
    p.flipped = p.began && p.trigger != trigger;
    if (!p.began) p.trigger = trigger;
    p.points.clear();
  }
  if (point) {
    // Bullet's normal points from its body 1 towards its body 0.
    glm::vec3 normal = ToGlm(point->m_normalWorldOnB);
    if (swapped) normal = -normal;
    glm::vec3 at = (ToGlm(point->getPositionWorldOnA()) + ToGlm(point->getPositionWorldOnB())) * 0.5f;
    p.points.push_back({at, normal, point->getDistance()});
  }
}

void PhysicsWorld::FindSolidContacts() {
  btDispatcher& dispatcher = _bt->dispatcher;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    if (n == 0) continue;
    auto* r0 = static_cast<const BodyRef*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<const BodyRef*>(m->getBody1()->getUserPointer());
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (!(p.getDistance() < kSolidContactDistance)) continue;
      Found(ResolveCollider(r0, p.m_index0), ResolveCollider(r1, p.m_index1), false, &p);
    }
  }
}

// ---------------------------------------------------------------- begin, stay, end

void PhysicsWorld::DeriveContacts() {
  using Phase = ContactEvent::Phase;
  _events.clear();
  _points.clear();
  auto emit = [&](Phase phase, bool trigger, ColliderEntry* a, const Partner& p) {
    ContactEvent ev{phase, trigger, a, p.other, a->attached, p.other->attached, {}, {}, 0, 0};
    if (!trigger) {
      if (ev.bodyA) ev.velocityA = ev.bodyA->rigidbody->Velocity();
      if (ev.bodyB) ev.velocityB = ev.bodyB->rigidbody->Velocity();
      if (phase != Phase::End) {
        ev.firstPoint = static_cast<uint32_t>(_points.size());
        ev.pointCount = static_cast<uint32_t>(p.points.size());
        _points.insert(_points.end(), p.points.begin(), p.points.end());
      }
    }
    _events.push_back(ev);
  };
  std::size_t keptOwners = 0;
  for (std::size_t i = 0; i < _owners.size(); ++i) {
    ColliderEntry* a = _owners[i];
    auto& ps = a->partners;
    std::size_t kept = 0;
    for (std::size_t j = 0; j < ps.size(); ++j) {
      Partner& p = ps[j];
      if (p.seen != _stepSerial) {
        emit(Phase::End, p.trigger, a, p);
        continue;
      }
      if (!p.began) {
        p.began = true;
        emit(Phase::Begin, p.trigger, a, p);
      } else if (p.flipped) {
        emit(Phase::End, p.trigger, a, p);
        p.trigger = !p.trigger;
        p.flipped = false;
        emit(Phase::Begin, p.trigger, a, p);
      } else {
        emit(Phase::Stay, p.trigger, a, p);
      }
      if (kept != j) ps[kept] = std::move(p);
      ++kept;
    }
    ps.resize(kept);
    if (!ps.empty()) _owners[keptOwners++] = a;
  }
  _owners.resize(keptOwners);
}

void PhysicsWorld::ForgetPairsOf(ColliderEntry* e) {
  if (!e->partners.empty()) {
    e->partners.clear();
    std::erase(_owners, e);
  }
  std::erase_if(_owners, [&](ColliderEntry* owner) {
    if (owner->id > e->id) return false;  // owners have the lower id
    std::erase_if(owner->partners, [&](const Partner& p) { return p.other == e; });
    return owner->partners.empty();
  });
}

// ---------------------------------------------------------------- dispatch

namespace {

bool InWorld(const ColliderEntry* e) { return e->collider != nullptr; }

// The object of the rigid body a collider moves with, when that is another object.
SceneObject* BodyObjectBesides(const ColliderEntry* self, const RigidbodyEntry* body) {
  return body && body->rigidbody && body->object != self->object ? body->object : nullptr;
}

// Whether a side has anyone to tell (most colliders of a scene, a track's, have no listener),
// with both of its listener caches fresh.
bool Hears(ColliderEntry* self, RigidbodyEntry* body) {
  bool any = !self->listeners.For(*self->object).empty();
  if (SceneObject* other = BodyObjectBesides(self, body)) any = !body->listeners.For(*other).empty() || any;
  return any;
}

// The listener's component, if it is still on the object it was found on.
Component* StillThere(const SceneObject& object, const ListenerCache::Entry& l, uint64_t stamp,
                      ContactListener*& listener) {
  listener = l.listener;
  if (object.ComponentsStamp() == stamp) return l.component;
  for (auto& c : object.Components())
    if (c.get() == l.component) {
      listener = ComponentCast<ContactListener>(c.get());
      return listener ? c.get() : nullptr;
    }
  return nullptr;
}

}  // namespace

void PhysicsWorld::Dispatch() {
  using Phase = ContactEvent::Phase;
  auto deliver = [&](const ContactEvent& ev, ColliderEntry* self, RigidbodyEntry* selfBody, glm::vec3 selfVelocity,
                     ColliderEntry* other, RigidbodyEntry* otherBody, glm::vec3 otherVelocity, bool selfIsA) {
    SceneObject* objects[2] = {self->object, BodyObjectBesides(self, selfBody)};
    ListenerCache* caches[2] = {&self->listeners, objects[1] ? &selfBody->listeners : nullptr};
    Collision collision;
    if (!ev.trigger) {
      collision.contacts.reserve(ev.pointCount);
      collision.thisCollider = self->collider;
      collision.collider = other->collider;
      collision.rigidbody = otherBody && otherBody->rigidbody ? otherBody->rigidbody : nullptr;
      collision.object = other->object;
      collision.relativeVelocity = selfVelocity - otherVelocity;
      for (uint32_t k = 0; k < ev.pointCount; ++k) {
        const RawContactPoint& p = _points[ev.firstPoint + k];
        collision.contacts.push_back({p.point, selfIsA ? p.normal : -p.normal, p.separation});
      }
    }
    for (int side = 0; side < 2; ++side) {
      if (!caches[side]) continue;
      SceneObject& object = *objects[side];
      // Handlers may change the object's components: walk the list as it was (nothing refreshes
      // a cache while its list is walked).
      uint64_t stamp = object.ComponentsStamp();
      const auto& entries = caches[side]->entries;
      for (std::size_t k = 0; k < entries.size(); ++k) {
        const ListenerCache::Entry l = entries[k];
        if (!InWorld(self) || !InWorld(other)) return;
        if (side == 1 && !selfBody->rigidbody) break;
        ContactListener* listener = nullptr;
        Component* component = StillThere(object, l, stamp, listener);
        // Disabled listeners are told too: a contact may be what switches them back on.
        if (!component || !object.ActiveInHierarchy()) continue;
        const char* what = "";
        try {
          Collider& otherCollider = *other->collider;
          if (ev.trigger) {
            switch (ev.phase) {
              case Phase::Begin: what = "OnTriggerBegin"; listener->OnTriggerBegin(otherCollider); break;
              case Phase::Stay: what = "OnTriggerStay"; listener->OnTriggerStay(otherCollider); break;
              case Phase::End: what = "OnTriggerEnd"; listener->OnTriggerEnd(otherCollider); break;
            }
          } else {
            switch (ev.phase) {
              case Phase::Begin: what = "OnCollisionBegin"; listener->OnCollisionBegin(collision); break;
              case Phase::Stay: what = "OnCollisionStay"; listener->OnCollisionStay(collision); break;
              case Phase::End: what = "OnCollisionEnd"; listener->OnCollisionEnd(collision); break;
            }
          }
        } catch (const std::exception& e) {
          bool alive = (side == 0 ? InWorld(self) : selfBody->rigidbody != nullptr) &&
                       StillThere(object, l, stamp, listener) != nullptr;
          Log::Error("{}.{} on '{}' failed: {}", alive ? ShortTypeName(typeid(*l.component)) : std::string("?"), what,
                     alive ? object.Name() : "?", e.what());
        }
      }
    }
  };
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const ContactEvent ev = _events[i];
    if (!InWorld(ev.a) || !InWorld(ev.b)) continue;
    if (Hears(ev.a, ev.bodyA)) deliver(ev, ev.a, ev.bodyA, ev.velocityA, ev.b, ev.bodyB, ev.velocityB, true);
    if (!InWorld(ev.a) || !InWorld(ev.b)) continue;
    if (Hears(ev.b, ev.bodyB)) deliver(ev, ev.b, ev.bodyB, ev.velocityB, ev.a, ev.bodyA, ev.velocityA, false);
  }
}

}  // namespace engine
