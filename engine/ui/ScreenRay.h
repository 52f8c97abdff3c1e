#pragma once
// A ray in world space through a point of the screen: what a world-space canvas is hit along.
#include <glm/glm.hpp>

#include <functional>

namespace engine::ui {

struct ScreenRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Maps a screen point (pixels, origin bottom-left) to a world ray; a camera provides one.
using ScreenRayFunction = std::function<ScreenRay(glm::vec2 screenPoint)>;

}  // namespace engine::ui
