#pragma once
// What a solid contact tells each side: the other side and where they touch.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Away from the other collider, towards this one.
  glm::vec3 normal{0.0f};
  // Negative while the shapes interpenetrate.
  float separation = 0.0f;
};

struct Collision {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;    // the other side
  Rigidbody* rigidbody = nullptr;  // the other side's body, if any
  SceneObject* object = nullptr;   // the other collider's object
  // This side's velocity minus the other's, at the end of the step.
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // empty for an end
};

}  // namespace engine
