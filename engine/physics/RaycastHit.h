#pragma once
#include <glm/glm.hpp>

#include <string>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  SceneObject* object = nullptr;   // the collider's object
  std::string tag;                 // that object's tag
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
