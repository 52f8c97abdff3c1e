#pragma once
// What the 3D pass looks through: the main camera (engine/camera) when there is one, else a
// fixed view from (0, 8, -10) towards the origin with the camera's default lens.
#include <glm/glm.hpp>

namespace engine::gl {

struct View {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  // The viewport in framebuffer pixels, origin bottom left.
  glm::ivec4 viewport{0};
  bool fromMainCamera = false;

  glm::mat4 ViewProjection() const { return projection * view; }
};

View ResolveView(int framebufferWidth, int framebufferHeight);

}  // namespace engine::gl
