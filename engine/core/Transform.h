#pragma once
// Placement of a scene object: local position, rotation and scale under its parent. The world
// placement is cached; a change marks the transform and everything below it stale, and the next
// read recomputes only what went stale.
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class SceneObject;

// Euler angles in degrees, applied Z first, then X, then Y; read back in [0, 360).
glm::quat EulerRotation(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& rotation);

class Transform : public EngineObject {
 public:
  Transform() = default;
  // A copy has the local placement only; its world placement is computed under its own parent.
  Transform(const Transform& other);
  ~Transform() override = default;

  SceneObject& Object() const { return *_object; }
  Transform* Parent() const;
  int ChildCount() const;
  Transform& GetChild(int index) const;
  // Keeps the world placement unless told to keep the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Changed();
  }
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q) {
    _localRotation = q;
    Changed();
  }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Changed();
  }
  glm::vec3 LocalEulerAngles() const;  // degrees, see EulerRotation
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const { return World().position; }
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const { return World().rotation; }
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const { return World().scale; }

  glm::mat4 LocalToWorldMatrix() const { return World().matrix; }
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  virtual std::unique_ptr<Transform> Clone() const { return std::make_unique<Transform>(*this); }

  // Called by the hierarchy after the parent changed with the world placement kept.
  virtual void KeepWorldPlacement(const glm::mat4& oldWorld, const Transform* newParent);

  // A stamp that changes whenever the world placement may have changed (this transform's, an
  // ancestor's, or the parent itself) since it was last read, unique across transforms: a reader
  // that kept the stamp together with its last read can skip a transform that did not move.
  uint64_t WorldStamp() const { return _stamp; }
  // The newest stamp of any transform: unchanged means no transform changed anywhere.
  static uint64_t LatestStamp() { return s_lastStamp; }

  struct WorldPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};  // lossy
    glm::mat4 matrix{1.0f};
  };
  // The cached world placement, recomputed if stale.
  const WorldPlacement& World() const {
    if (_stale) Recompute();
    return _world;
  }

 protected:
  // After a write to the local placement: this transform and those below it go stale.
  void Changed() {
    // Already stale: nobody has read it since the last change, so no reader kept a stamp newer
    // than that change, and its children are stale too.
    if (!_stale) StaleTree();
  }

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};

 private:
  friend class SceneObject;
  void Recompute() const;
  void StaleTree();
  // Stale everything below, whatever its state (the transform itself was swapped).
  void ChangedTree();

  SceneObject* _object = nullptr;
  mutable WorldPlacement _world;
  mutable glm::mat4 _inverse{1.0f};
  mutable bool _stale = true;
  mutable bool _inverseStale = true;
  static inline uint64_t s_lastStamp = 0;
  static uint64_t NextStamp() { return ++s_lastStamp; }
  uint64_t _stamp = NextStamp();
};

}  // namespace engine
