#pragma once
// Placement of a scene object: local position, rotation and scale under its parent.
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine {

class SceneObject;

// Euler angles in degrees, applied Z first, then X, then Y; read back in [0, 360).
glm::quat EulerRotation(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& rotation);

class Transform : public EngineObject {
 public:
  Transform() = default;
  Transform(const Transform&) = default;
  ~Transform() override = default;

  SceneObject& Object() const { return *_object; }
  Transform* Parent() const;
  int ChildCount() const;
  Transform& GetChild(int index) const;
  // Keeps the world placement unless told to keep the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p; }
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q) { _localRotation = q; }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) { _localScale = s; }
  glm::vec3 LocalEulerAngles() const;  // degrees, see EulerRotation
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;

  glm::mat4 LocalToWorldMatrix() const;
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

 protected:
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};

 private:
  friend class SceneObject;
  SceneObject* _object = nullptr;
};

}  // namespace engine
