#pragma once
// A camera placement the director can film through: a priority, a follow target with an offset
// and damping, a look-at target with an offset and damping, and a lens. Without a follow target
// the pose's position is the object's own; without a look-at target, its rotation. A camera that
// follows or looks moves its own object.
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;
  explicit VirtualCamera(int priority) : _priority(priority) {}
  VirtualCamera(const VirtualCamera& other);
  ~VirtualCamera() override;

  // The cameras that are active and enabled now, in the order they were enabled: the director
  // looks here every frame instead of walking every object.
  static const std::vector<VirtualCamera*>& AllEnabled();

  int Priority() const { return _priority; }
  // A raised priority also makes this the most recent among equals.
  void SetPriority(int priority);

  Transform* Follow() const { return _follow.Get(); }
  void SetFollow(Transform* target) { _follow = target; }
  // World-space offset from the follow target.
  const glm::vec3& FollowOffset() const { return _followOffset; }
  void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
  // Smoothing time in seconds per world axis; 0 keeps up at once.
  const glm::vec3& FollowDamping() const { return _followDamping; }
  void SetFollowDamping(const glm::vec3& seconds) { _followDamping = seconds; }

  Transform* LookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* target) { _lookAt = target; }
  // World-space offset of the aimed point from the look-at target.
  const glm::vec3& LookAtOffset() const { return _lookAtOffset; }
  void SetLookAtOffset(const glm::vec3& offset) { _lookAtOffset = offset; }
  // Smoothing time in seconds of the aimed point; 0 keeps up at once.
  float LookAtDamping() const { return _lookAtDamping; }
  void SetLookAtDamping(float seconds) { _lookAtDamping = seconds; }

  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

  // The pose of the last update.
  const CameraPose& State() const { return _state; }
  // Higher for the camera enabled or raised last.
  uint64_t ActivationStamp() const { return _stamp; }

  // The director's step: follows and aims with damping over deltaTime; the first update after
  // the camera is enabled jumps straight to its targets.
  void UpdateState(float deltaTime);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Stamp();

  int _priority = 10;
  Ref<Transform> _follow;
  glm::vec3 _followOffset{0.0f};
  glm::vec3 _followDamping{0.0f};
  Ref<Transform> _lookAt;
  glm::vec3 _lookAtOffset{0.0f};
  float _lookAtDamping = 0.0f;
  float _fieldOfView = 60.0f;

  CameraPose _state;
  glm::vec3 _followVelocity{0.0f};
  glm::vec3 _aimPoint{0.0f};
  glm::vec3 _aimVelocity{0.0f};
  bool _valid = false;
  uint64_t _stamp = 0;
};

}  // namespace engine
