// Poses and configuration from the scene to Bullet. A collider whose transform stamp, layer and
// configuration are as the last sync saw them is skipped: a track of static colliders costs a
// few loads per collider, and nothing at all between steps when no transform changed.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool SamePlacement(const WorldPose& a, const WorldPose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

void PhysicsWorld::SyncCollider(ColliderEntry& e, bool inStep, bool matrixChanged, bool structural) {
  Collider& c = *e.collider;
  const Transform& t = e.object->GetTransform();
  bool moved = &t != e.transform || t.WorldStamp() != e.stamp;
  // The body a collider moves with changes only with the hierarchy or the bodies.
  if (structural || e.attachedGeneration != _generation) UpdateAttachment(e);
  if (moved) {
    e.pose = ComputeWorldPose(*e.object);
    e.transform = &t;
    e.stamp = t.WorldStamp();
  }
  e.generation = _generation;
  e.dirty = false;
  glm::vec3 scale = glm::abs(e.pose.scale);
  if (!e.shapeBuilt || e.shapeVersion != c._shapeVersion || scale != e.shapeScale) RebuildShape(e, scale);
  if (!e.shape) {
    if (e.memberOf) TearDownBody(*e.memberOf);
    Want(e, nullptr);
    TearDownOwnObject(e);
    return;
  }
  bool member =
      e.attached && !e.attached->rigidbody->IsKinematic() && e.attached->object == e.object && !c.IsTrigger();
  if (member) {
    TearDownOwnObject(e);
    e.ownLayer = e.object->Layer();
    Want(e, e.attached);
    return;
  }
  Want(e, nullptr);
  if (e.memberOf) TearDownBody(*e.memberOf);
  bool noResponse = c.IsTrigger() || (e.attached && !e.attached->rigidbody->IsKinematic());
  if (e.own && (e.ownAttached != e.attached || e.ownTrigger != c.IsTrigger() || e.ownNoResponse != noResponse ||
                e.ownLayer != e.object->Layer() || matrixChanged))
    TearDownOwnObject(e);
  if (!e.own) BuildOwnObject(e);
  else PushPose(e, inStep);
}

void PhysicsWorld::Sync(bool inStep) {
  const PhysicsSettings& settings = CurrentPhysicsSettings();
  bool matrixChanged = settings.matrixVersion != _matrixVersion;
  _matrixVersion = settings.matrixVersion;
  if (settings.gravity != _gravity) {
    _gravity = settings.gravity;
    _bt->world.setGravity(ToBt(_gravity));
  }
  // Between steps only poses matter (ray casts read layers as they are).
  uint64_t latest = Transform::LatestStamp();
  if (!inStep && !matrixChanged && !_changed && latest == _syncedStamp) return;

  // Layers, parents, transform swaps, bodies and the matrix change rarely; while they stay, a collider
  // needs a look only when its transform's stamp moved.
  uint64_t layers = SceneObject::StructureStamp();
  bool full = matrixChanged || layers != _structureStamp || _generation != _watchedGeneration;
  _structureStamp = layers;
  _watchedGeneration = _generation;
  // The walk over resting colliders is the hot part: nothing in it may reload the vectors.
  const Watch* watch = _watch.data();
  std::size_t count = _watch.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Watch& w = watch[i];
    if (!full && w.transform && w.transform->WorldStamp() == w.stamp) continue;
    ColliderEntry& e = *_colliders[i];
    const SceneObject& o = *e.object;
    const Transform& t = o.GetTransform();
    if (&t == e.transform && t.WorldStamp() == e.stamp && o.Layer() == e.ownLayer && e.generation == _generation &&
        !e.dirty && !matrixChanged && (e.own || e.memberOf)) {
      _watch[i] = {&t, e.stamp};
      continue;
    }
    SyncCollider(e, inStep, matrixChanged, full);
    // A handler may have unregistered colliders meanwhile: nothing here runs one, but stay safe.
    if (i < _watch.size() && _colliders[i].get() == &e)
      _watch[i] = (e.own || e.memberOf) ? Watch{e.transform, e.stamp} : Watch{nullptr, 0};
    watch = _watch.data();
    count = _watch.size();
  }

  for (auto& up : _bodies) {
    RigidbodyEntry& b = *up;
    if (b.rigidbody->IsKinematic()) {
      if (b.body) TearDownBody(b);
      continue;
    }
    b.pose = ComputeWorldPose(*b.object);
    if (b.body && (b.dirty || b.wanted != b.members || b.layer != b.object->Layer() || matrixChanged)) TearDownBody(b);
    if (!b.body) {
      BuildBody(b);
    } else if (!SamePlacement(b.pose, b.written)) {
      // Moved by its transform since the last step: the body follows.
      btTransform t(ToBt(b.pose.rotation), ToBt(b.pose.position));
      b.body->setWorldTransform(t);
      b.body->setInterpolationWorldTransform(t);
      _bt->world.updateSingleAabb(b.body.get());
      b.written = b.pose;
    }
  }
  _syncedStamp = Transform::LatestStamp();
  _changed = false;
}

void PhysicsWorld::SyncTransforms() { Sync(false); }

}  // namespace engine
