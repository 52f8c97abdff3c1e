/*
 * Converts between screen pixels and world space for a perspective camera and builds the matrices
 * for a renderer. PixelRect and Aspect turn the normalized viewport into pixels and a ratio.
 * ViewDirection maps a pixel to a direction in camera space, from which ScreenToWorld and
 * RayFromScreen get their results, and WorldToScreen does the inverse mapping.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {
constexpr float kMinDepth = 1e-6f;
}

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  Camera* found = nullptr;
  engine->ForEachActiveObject([&](SceneObject& o) {
    // The callback can't end the walk, so once a camera is found the remaining objects are passed
    // over.
    if (found || !o.CompareTag(kMainCameraTag)) return;
    for (Camera* c : o.GetComponents<Camera>())
      if (c->Enabled()) {
        found = c;
        return;
      }
  });
  return found;
}

ViewportRect Camera::PixelRect() const {
  float w = static_cast<float>(Screen::Width());
  float h = static_cast<float>(Screen::Height());
  return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

float Camera::Aspect() const {
  if (_aspect > 0.0f) return _aspect;
  ViewportRect r = PixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // Our objects look along +Z; OpenGL's view looks down -Z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

// Scales the pixel to [-1, 1] across the viewport, then by the half-angle's tangent. With a full
// 1920x1080 viewport and 90 degrees, pixel (1920, 540) gives nx 1, ny 0 and the direction (1.78,
// 0, 1).
glm::vec3 Camera::ViewDirection(const glm::vec2& screenPoint) const {
  ViewportRect r = PixelRect();
  float nx = r.width > 0.0f ? (screenPoint.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
  float ny = r.height > 0.0f ? (screenPoint.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
  float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  return {nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screenPoint) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * (ViewDirection(glm::vec2(screenPoint)) * screenPoint.z);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& worldPoint) const {
  const Transform& t = GetTransform();
  glm::vec3 local = glm::inverse(t.Rotation()) * (worldPoint - t.Position());
  float depth = local.z;
  // A point level with the camera would divide by zero, so the divisor keeps a minimum size and
  // its sign; the returned z is still the true depth.
  float safe = std::abs(depth) < kMinDepth ? std::copysign(kMinDepth, depth) : depth;
  float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  float nx = local.x / (safe * tanHalf * Aspect());
  float ny = local.y / (safe * tanHalf);
  ViewportRect r = PixelRect();
  return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, depth};
}

Ray Camera::RayFromScreen(const glm::vec2& screenPoint) const {
  const Transform& t = GetTransform();
  glm::vec3 dir = t.Rotation() * ViewDirection(screenPoint);
  // The origin uses dir before normalizing: its forward component is 1, so dir * _near ends
  // exactly on the near plane, also away from the centre.
  return {t.Position() + dir * _near, glm::normalize(dir)};
}

}  // namespace engine
