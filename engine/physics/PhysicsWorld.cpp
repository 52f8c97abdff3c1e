/*
 * Keeps the registry that links physics components to their entries. Registering makes a
 * heap-allocated entry, and component and entry point at each other until unregistering or the
 * world's destruction cuts the link. Registration and change notices set flags and counters, while
 * unregistering takes the Bullet objects down at once. Each entry knows its index in its vector,
 * so removal swaps it with the last one. While _busy is above zero, removed entries are parked
 * instead of freed and the world itself stays alive.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

PhysicsSettings& CurrentPhysicsSettings() {
  static PhysicsSettings settings = [] {
    PhysicsSettings s;
    // The array's own default of zero would let no layers collide; all bits set lets each of the
    // 32 rows collide with every layer.
    s.collides.fill(0xFFFFFFFFu);
    return s;
  }();
  return settings;
}

WorldPose ComputeWorldPose(const SceneObject& object) {
  const Transform::WorldPlacement& w = object.GetTransform().World();
  return {w.position, w.rotation, w.scale};
}

ColliderEntry* ResolveCollider(const BodyRef* ref, int childIndex) {
  if (!ref) return nullptr;
  // A collider's own object carries its entry directly; a body's reference has only the body and
  // needs the child index.
  if (ref->collider) return ref->collider;
  const auto& members = ref->body->members;
  // An index out of range, such as -1, is answered only for a body with a single member; with
  // three members it gives null.
  if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < members.size()) return members[childIndex];
  return members.size() == 1 ? members.front() : nullptr;
}

// ---------------------------------------------------------------- lifetime

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(&engine), _bt(std::make_unique<BulletParts>()) {
  _bt->world.getPairCache()->setOverlapFilterCallback(&_bt->filter);
  // Static objects sleep; only moving ones need their bounds refreshed every step.
  _bt->world.setForceUpdateAllAabbs(false);
  _bt->dispatcher.world = this;
  _bt->dispatcher.setNearCallback(&SensingNearCallback);
  _gravity = CurrentPhysicsSettings().gravity;
  _bt->world.setGravity(ToBt(_gravity));
  _matrixVersion = CurrentPhysicsSettings().matrixVersion;
  Engine* e = &engine;
  // The callback looks the world up on each run instead of capturing this, so it does nothing once
  // the world is gone. Releasing after the step catches a world that emptied while it was busy.
  _system = engine.AddSystem(FramePhase::AfterFixedStep, [e] {
    if (PhysicsWorld* world = e->FindSystem<PhysicsWorld>()) {
      world->Step(TimeState::kFixedDeltaTime);
      ReleaseIfEmpty(world);
    }
  });
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty by now; whatever is left must not point at a freed world.
  for (auto& b : _bodies) {
    TearDownBody(*b);
    b->rigidbody->_entry = nullptr;
    // With _world null, the component's later disabling or destruction skips Unregister instead of
    // calling into a freed world.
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

PhysicsWorld& PhysicsWorld::Acquire() { return Engine::Current().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::ReleaseIfEmpty(PhysicsWorld* world) {
  if (!world || !world->Empty() || world->_busy > 0) return;
  // Drops the world only if the engine still holds this very one. The caller must not use the
  // pointer afterwards.
  if (world->_engine->FindSystem<PhysicsWorld>() == world) world->_engine->DropSystem<PhysicsWorld>();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  if (c._entry) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = &c;
  e->object = &c.Object();
  e->id = c.CreationId();
  e->index = _colliders.size();
  e->ref.collider = e.get();
  // The raw pointer stays valid when the vector grows, because the vector moves its unique_ptrs
  // and not the entries.
  c._entry = e.get();
  c._world = this;
  _colliders.push_back(std::move(e));
  // _watch runs parallel to _colliders, so both must grow, swap and shrink together.
  _watch.push_back({nullptr, 0});
  _changed = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderEntry* e = c._entry;
  if (!e) return;
  ForgetPairsOf(e);
  if (e->memberOf) TearDownBody(*e->memberOf);
  Want(*e, nullptr);
  TearDownOwnObject(*e);
  std::size_t i = e->index;
  // Removing index 1 of 4 moves entry 3 into slot 1, sets its index to 1 and copies its watch
  // along; then both arrays lose their last slot.
  if (i + 1 != _colliders.size()) {
    std::swap(_colliders[i], _colliders.back());
    _colliders[i]->index = i;
    _watch[i] = _watch.back();
  }
  _watch.pop_back();
  c._entry = nullptr;
  c._world = nullptr;
  e->collider = nullptr;
  // Events of this step may still name it.
  if (_busy > 0) _deadColliders.push_back(std::move(_colliders.back()));
  _colliders.pop_back();
  _changed = true;
}

void PhysicsWorld::Register(Rigidbody& r) {
  if (r._entry) return;
  auto e = std::make_unique<RigidbodyEntry>();
  e->rigidbody = &r;
  e->id = ++_lastBodyId;
  e->object = &r.Object();
  e->index = _bodies.size();
  e->ref.body = e.get();
  // emplace keeps an existing mapping, so with two bodies on one object the first registered stays
  // the one found.
  _bodyByObject.emplace(e->object, e.get());
  r._entry = e.get();
  r._world = this;
  ++_generation;
  _changed = true;
  _bodies.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Rigidbody& r) {
  RigidbodyEntry* e = r._entry;
  if (!e) return;
  TearDownBody(*e);
  // Colliders hold raw pointers to this entry as wantedBy and attached; both are cleared before it
  // can be freed.
  for (ColliderEntry* w : e->wanted) w->wantedBy = nullptr;
  e->wanted.clear();
  for (auto& c : _colliders)
    if (c->attached == e) c->attached = nullptr;
  auto it = _bodyByObject.find(e->object);
  // Another body on the same object may own the mapping. If this one does, it passes to the next
  // body found there.
  if (it != _bodyByObject.end() && it->second == e) {
    _bodyByObject.erase(it);
    for (auto& other : _bodies)
      if (other.get() != e && other->object == e->object) {
        _bodyByObject.emplace(e->object, other.get());
        break;
      }
  }
  ++_generation;
  _changed = true;
  std::size_t i = e->index;
  if (i + 1 != _bodies.size()) {
    std::swap(_bodies[i], _bodies.back());
    _bodies[i]->index = i;
  }
  r._entry = nullptr;
  r._world = nullptr;
  e->rigidbody = nullptr;
  if (_busy > 0) _deadBodies.push_back(std::move(_bodies.back()));
  _bodies.pop_back();
}

void PhysicsWorld::Changed(Rigidbody& r) {
  if (!r._entry) return;
  r._entry->dirty = true;
  // Its colliders may change kind (kinematic or part of a dynamic body).
  ++_generation;
  _changed = true;
}

void PhysicsWorld::Changed(Collider& c) {
  if (!c._entry) return;
  c._entry->dirty = true;
  // Forces a full check at the next sync, even if the transform itself has not moved.
  _watch[c._entry->index].transform = nullptr;
  _changed = true;
}

RigidbodyEntry* PhysicsWorld::RegisteredBodyOn(const SceneObject* object) const {
  if (_bodyByObject.empty()) return nullptr;
  auto it = _bodyByObject.find(object);
  return it == _bodyByObject.end() ? nullptr : it->second;
}

void PhysicsWorld::FreeTheDead() {
  _deadColliders.clear();
  _deadBodies.clear();
}

}  // namespace engine
