#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera stands, where it looks and its lens.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;

  // Positions and lenses in a straight line, rotations along the shorter arc.
  static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
