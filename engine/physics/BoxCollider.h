/*
 * A box-shaped collider that stores only its size; the centre is handed to the base class, whose
 * virtual functions the private overrides implement.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));

  // Full edge lengths, before the object's scale.
  const glm::vec3& Size() const { return _size; }
  void SetSize(const glm::vec3& size);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  // The built shape goes unused; size and scale suffice.
  bool ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape* built) const override;

  glm::vec3 _size{1.0f};
};

}  // namespace engine
