#pragma once
// The value of a control or an action: a float (in x) or a 2D vector.
#include <glm/glm.hpp>

#include <cmath>

namespace engine::input {

struct InputValue {
  glm::vec2 value{0.0f};
  bool isVector = false;

  static InputValue Float(float f) { return {glm::vec2(f, 0.0f), false}; }
  static InputValue Vector(glm::vec2 v) { return {v, true}; }
  float Magnitude() const { return isVector ? glm::length(value) : std::fabs(value.x); }
  bool IsDefault() const { return value == glm::vec2(0.0f); }
  bool operator==(const InputValue& o) const { return value == o.value && isVector == o.isVector; }
};

}  // namespace engine::input
