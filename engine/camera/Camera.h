#pragma once
// A perspective camera. Screen points are in pixels with the origin at the bottom left; the
// viewport is a normalized rectangle of engine::Screen. The camera looks along its object's +Z.
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class RenderTexture;

struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* Main();

  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _near; }
  void SetNearClipPlane(float distance) { _near = distance; }
  float FarClipPlane() const { return _far; }
  void SetFarClipPlane(float distance) { _far = distance; }
  // Normalized viewport: (0, 0, 1, 1) is the whole screen.
  const ViewportRect& Rect() const { return _rect; }
  void SetRect(const ViewportRect& rect) { _rect = rect; }
  // The viewport in pixels of the current screen size.
  ViewportRect PixelRect() const;
  // Width over height: the viewport's unless set.
  float Aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0.0f; }
  // Draws into this texture instead of the screen when set.
  RenderTexture* TargetTexture() const { return _targetTexture.get(); }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }

  // OpenGL conventions for a renderer: the view looks down -Z, clip depth in [-1, 1].
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewMatrix() const;

  // x, y in pixels, z the distance along the view axis (a point at z 0 is the camera's position).
  glm::vec3 ScreenToWorld(const glm::vec3& screenPoint) const;
  // x, y in pixels, z the distance in front of the camera along its view axis (negative behind).
  glm::vec3 WorldToScreen(const glm::vec3& worldPoint) const;
  // From the near-plane point under the screen point, towards the far-plane point under it.
  Ray RayFromScreen(const glm::vec2& screenPoint) const;
  Ray RayFromScreen(const glm::vec3& screenPoint) const { return RayFromScreen(glm::vec2(screenPoint)); }

 private:
  // The screen point as a view-space direction whose forward component is 1.
  glm::vec3 ViewDirection(const glm::vec2& screenPoint) const;

  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 1000.0f;
  float _aspect = 0.0f;  // 0: from the viewport
  std::shared_ptr<RenderTexture> _targetTexture;
  ViewportRect _rect;
};

}  // namespace engine
