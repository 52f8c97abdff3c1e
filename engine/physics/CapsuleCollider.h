#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis direction = Axis::Y, const glm::vec3& center = glm::vec3(0.0f));

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // End to end, caps included; never shorter than the diameter.
  float Height() const { return _height; }
  void SetHeight(float height);
  Axis Direction() const { return _direction; }
  void SetDirection(Axis direction);

 private:
  // Scaled radius and half length of the inner segment.
  void Dimensions(const glm::vec3& scale, float& radius, float& halfSegment) const;
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  bool ContainsLocal(const glm::vec3& local, const glm::vec3& scale, const btCollisionShape* built) const override;

  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _direction = Axis::Y;
};

}  // namespace engine
