#pragma once
// An axis-aligned rectangle: its lower-left corner and its size (y up, as on screen).
#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  static Rect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // Edges count as inside.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
