/*
 * A sphere-shaped collider: it stores the unscaled radius and overrides the shape building and the
 * point test of Collider, which also keeps the centre.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f));

  // Scaled by the largest axis of the object's scale.
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  bool ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape* built) const override;

  float _radius = 0.5f;
};

}  // namespace engine
