/*
 * Computes the pose of a camera placement from its follow and look-at targets and keeps the list
 * of enabled cameras. OnEnabled and OnDisabled maintain that list, and UpdateState moves the
 * object, aims it and stores the result in _state, from which the next damped update continues. A
 * global counter stamps cameras as they are enabled or raised, so that equal priorities can be
 * ordered.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/math/SmoothDamp.h"

#include <cmath>

namespace engine {
namespace {
uint64_t g_lastStamp = 0;

// Per axis: each world axis has its own smoothing time; 0 snaps that axis.
glm::vec3 DampPerAxis(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, const glm::vec3& times,
                      float dt) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Clearing the velocity keeps an old speed from carrying over if this axis is given a
    // smoothing time later.
    if (times[i] <= 0.0f) {
      out[i] = target[i];
      velocity[i] = 0.0f;
    } else {
      out[i] = SmoothDamp(current[i], target[i], velocity[i], times[i], dt);
    }
  }
  return out;
}
}  // namespace

// Copies the settings only. The pose, velocities and stamp start afresh, so a copy doesn't
// continue the original's motion or share its place among equals.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      _priority(other._priority),
      _follow(other._follow),
      _followOffset(other._followOffset),
      _followDamping(other._followDamping),
      _lookAt(other._lookAt),
      _lookAtOffset(other._lookAtOffset),
      _lookAtDamping(other._lookAtDamping),
      _fieldOfView(other._fieldOfView) {}

void VirtualCamera::Stamp() { _stamp = ++g_lastStamp; }

void VirtualCamera::SetPriority(int priority) {
  // A lowered or unchanged priority keeps the old stamp, so setting the same value again doesn't
  // win a tie.
  if (priority > _priority) Stamp();
  _priority = priority;
}

namespace {
std::vector<VirtualCamera*>& EnabledCameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
void Forget(VirtualCamera* camera) { std::erase(EnabledCameras(), camera); }
}  // namespace

VirtualCamera::~VirtualCamera() { Forget(this); }

const std::vector<VirtualCamera*>& VirtualCamera::AllEnabled() { return EnabledCameras(); }

void VirtualCamera::OnEnabled() {
  Stamp();
  _valid = false;
  // Removing the camera before appending it rules out a second entry and puts it last in the
  // enabling order.
  Forget(this);
  EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisabled() {
  _valid = false;
  Forget(this);
}

void VirtualCamera::UpdateState(float deltaTime) {
  Transform& own = GetTransform();
  const bool damp = _valid && deltaTime > 0.0f;

  glm::vec3 position = own.Position();
  if (Transform* follow = _follow.Get()) {
    glm::vec3 desired = follow->Position() + _followOffset;
    if (damp) {
      // Damping starts from the stored pose, not from the object's transform, so on a damped axis
      // a move made elsewhere since the last update is overwritten.
      position = DampPerAxis(_state.position, desired, _followVelocity, _followDamping, deltaTime);
    } else {
      position = desired;
      _followVelocity = glm::vec3(0.0f);
    }
    own.SetPosition(position);
  }

  glm::quat rotation = own.Rotation();
  if (Transform* lookAt = _lookAt.Get()) {
    glm::vec3 desired = lookAt->Position() + _lookAtOffset;
    if (damp && _lookAtDamping > 0.0f) {
      _aimPoint = SmoothDamp(_aimPoint, desired, _aimVelocity, _lookAtDamping, deltaTime);
    } else {
      _aimPoint = desired;
      _aimVelocity = glm::vec3(0.0f);
    }
    // Uses the position just computed, so the aim fits where the camera stands after this update's
    // follow step.
    glm::vec3 dir = _aimPoint - position;
    float len = glm::length(dir);
    // Straight up or down has no defined roll: keep the rotation there.
    if (len > 1e-5f && std::abs(glm::dot(dir / len, glm::vec3(0, 1, 0))) < 0.9999f) {
      rotation = glm::quatLookAtLH(dir / len, glm::vec3(0, 1, 0));
      own.SetRotation(rotation);
    }
  }

  _state = {position, rotation, _fieldOfView};
  _valid = true;
}

}  // namespace engine
