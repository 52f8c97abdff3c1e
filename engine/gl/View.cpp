/*
 * Works out the matrices, eye position and viewport to render with. The main camera supplies them
 * when it exists, and the size arguments are then unused; otherwise they are built from the
 * constants below and the framebuffer size.
 */
#include "engine/gl/View.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine::gl {
namespace {
constexpr glm::vec3 kDefaultPosition{0.0f, 8.0f, -10.0f};
constexpr float kDefaultFieldOfView = 60.0f;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000.0f;
}  // namespace

View ResolveView(int width, int height) {
  View v;
  if (Camera* camera = Camera::Main()) {
    ViewportRect r = camera->PixelRect();
    v.view = camera->ViewMatrix();
    v.projection = camera->ProjectionMatrix();
    v.position = camera->GetTransform().Position();
    v.viewport = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                  static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    v.fromMainCamera = true;
    return v;
  }
  // Our objects look along +Z, like the camera component: the same mirror into OpenGL's view.
  glm::quat rotation = glm::quatLookAtLH(glm::normalize(-kDefaultPosition), glm::vec3(0, 1, 0));
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), kDefaultPosition) * glm::mat4_cast(rotation);
  // The inverse pose puts what lies ahead at positive z, while glm::perspective expects it at
  // negative z. The flip is applied last, so a point 5 units ahead goes from z = 5 to z = -5.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
  // A height of 0 can't be divided by, so the aspect falls back to 1.
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  v.projection = glm::perspective(glm::radians(kDefaultFieldOfView), aspect, kDefaultNear, kDefaultFar);
  v.position = kDefaultPosition;
  v.viewport = {0, 0, width, height};
  return v;
}

}  // namespace engine::gl
