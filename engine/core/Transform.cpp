/*
 * Turns a local position, rotation and scale into a cached world placement, and world values back
 * into local ones. Setters store local values and mark the tree below stale; a read goes through
 * World(), which asks the parent first, so a stale chain refreshes from the top down. World
 * setters convert their input through the parent before storing it. Parent and child calls need
 * the owning object to be set.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>

namespace engine {



Transform::Transform(const Transform& other)
    : EngineObject(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

// Children go through Changed(), so the walk stops at one that is already stale. That is enough
// because reading a child also refreshes its ancestors: below a stale transform nothing is fresh.
void Transform::StaleTree() {
  _stale = true;
  _stamp = NextStamp();
  _inverseStale = true;
  if (!_object) return;
  for (auto& child : _object->Children()) child->GetTransform().Changed();
}

// Recurses without looking at the stale flag, so every transform below gets a new stamp even if it
// was stale already.
void Transform::ChangedTree() {
  _stamp = NextStamp();
  _stale = true;
  _inverseStale = true;
  if (!_object) return;
  for (auto& child : _object->Children()) child->GetTransform().ChangedTree();
}

void Transform::Recompute() const {
  // Translation x rotation x scale, built directly.
  glm::mat3 r = glm::mat3_cast(_localRotation);
  glm::mat4 local(glm::vec4(r[0] * _localScale.x, 0.0f), glm::vec4(r[1] * _localScale.y, 0.0f),
                  glm::vec4(r[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f));
  const Transform* p = _object ? Parent() : nullptr;
  if (!p) {
    _world.position = _localPosition;
    _world.rotation = _localRotation;
    _world.scale = _localScale;
    _world.matrix = local;
  } else {
    const WorldPlacement& pw = p->World();
    _world.matrix = pw.matrix * local;
    _world.position = glm::vec3(_world.matrix[3]);
    _world.rotation = pw.rotation * _localRotation;
    // Multiplied per axis, ignoring rotation: under a parent scaled (2, 1, 1), a child of scale 1
    // turned 90 degrees about Z still reports (2, 1, 1), although its own X axis now has world
    // length 1. The matrix holds the exact result.
    _world.scale = pw.scale * _localScale;
  }
  _stale = false;
}

Transform* Transform::Parent() const {
  SceneObject* p = _object->Parent();
  return p ? &p->GetTransform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(_object->Children().size()); }

Transform& Transform::GetChild(int index) const { return _object->Children().at(index)->GetTransform(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  _object->SetParent(parent ? &parent->Object() : nullptr, worldPositionStays);
}

glm::quat EulerRotation(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Z first, then X, then Y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerAngles(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[column][row]; R = Ry * Rx * Rz, so row 1 column 2 is -sin(x).
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X at 90 or -90 degrees, Y and Z turn about the same axis and only their combination is
    // known. Z is set to 0 and Y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0.0f) d[i] += 360.0f;
    // Needed after the addition: a tiny negative angle plus 360 rounds to exactly 360 in float,
    // which must read as 0. An ordinary -90 becomes 270 above.
    if (d[i] >= 360.0f) d[i] -= 360.0f;
  }
  return d;
}

glm::vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerRotation(d)); }

glm::mat4 Transform::WorldToLocalMatrix() const {
  const WorldPlacement& w = World();
  // The inverse has its own flag, so it is computed only when asked for and then kept until the
  // next change.
  if (_inverseStale) {
    _inverse = glm::inverse(w.matrix);
    _inverseStale = false;
  }
  return _inverse;
}

void Transform::SetPosition(const glm::vec3& pos) {
  const Transform* p = Parent();
  _localPosition = p ? p->InverseTransformPoint(pos) : pos;
  Changed();
}

void Transform::SetRotation(const glm::quat& q) {
  const Transform* p = Parent();
  _localRotation = p ? glm::normalize(glm::inverse(p->Rotation()) * q) : q;
  Changed();
}

glm::vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerRotation(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& pt) const {
  return glm::vec3(World().matrix * glm::vec4(pt, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& pt) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(pt, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // A target at the own position gives no direction to normalize, so the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  // Forward is +Z.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::KeepWorldPlacement(const glm::mat4& oldWorld, const Transform* newParent) {
  glm::mat4 local = newParent ? glm::inverse(newParent->LocalToWorldMatrix()) * oldWorld : oldWorld;
  glm::vec3 scale, translation, skew;
  glm::vec4 perspective;
  glm::quat rotation;
  // Position, rotation and scale cannot hold a skew, so that part is dropped. If the matrix cannot
  // be decomposed, the old local values stay, but the placement still goes stale below because the
  // parent changed.
  if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
    _localPosition = translation;
    _localRotation = glm::normalize(rotation);
    _localScale = scale;
  }
  Changed();
}

}  // namespace engine
