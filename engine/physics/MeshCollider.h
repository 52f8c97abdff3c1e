#pragma once
// A convex collider: the convex hull of its points (a mesh's vertices).
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::vector<glm::vec3> points);

  const std::vector<glm::vec3>& Points() const { return _points; }
  // No points, no shape: the collider then touches nothing.
  void SetPoints(std::vector<glm::vec3> points);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  bool ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape* built) const override;

  std::vector<glm::vec3> _points;
};

}  // namespace engine
