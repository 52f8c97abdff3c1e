/*
 * Each builder creates an object, sets its transform, adds the component under test and returns a
 * reference to it, so a test can go on adjusting what it just made. World pieces and canvases come
 * from SceneObject::Create, while the screen elements hang under a parent the caller passes in.
 * AddImage and AddText both go through AddRect, which fixes the layout rule for them: size and
 * offset are measured from the parent's centre. A canvas therefore has to exist before its
 * elements.
 */
#pragma once
// Small scene pieces for the window tests: a camera, a light, meshes, a canvas and its elements.
#include "engine/assets/Sprite.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace forgerun::window_tests {

inline engine::Camera& AddMainCamera(glm::vec3 position, glm::vec3 target = glm::vec3(0.0f)) {
  auto& o = engine::SceneObject::Create("Main Camera");
  o.SetTag(engine::Camera::kMainCameraTag);
  o.GetTransform().SetPosition(position);
  // The position is set first, because the direction to the target depends on where the object
  // stands. The two points must differ, or there is no direction to look in.
  o.GetTransform().LookAt(target);
  return o.AddComponent<engine::Camera>();
}

inline engine::Light& AddLight(glm::vec3 eulerDegrees = {50.0f, 30.0f, 0.0f}) {
  auto& o = engine::SceneObject::Create("Light");
  o.GetTransform().SetEulerAngles(eulerDegrees);
  return o.AddComponent<engine::Light>();
}

inline engine::MeshRenderer& AddMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                     glm::vec3 position, std::string name = "Mesh") {
  auto& o = engine::SceneObject::Create(std::move(name));
  o.GetTransform().SetPosition(position);
  return o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

inline std::shared_ptr<engine::Material> Colored(glm::vec4 color, std::string shader = "Standard") {
  return std::make_shared<engine::Material>(std::move(shader), color);
}

inline engine::ui::Canvas& AddCanvas(engine::ui::RenderMode mode = engine::ui::RenderMode::ScreenSpaceOverlay,
                                     int sortingOrder = 0, std::string name = "Canvas") {
  auto& o = engine::SceneObject::Create(std::move(name));
  // The canvas object needs a rectangle of its own, since the elements under it are anchored to
  // their parent's rectangle.
  engine::ui::RectTransform::Ensure(o);
  auto& canvas = o.AddComponent<engine::ui::Canvas>();
  canvas.SetRenderMode(mode);
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

// A centred rectangle under parent: its centre at offset from the parent's centre.
inline engine::SceneObject& AddRect(engine::SceneObject& parent, glm::vec2 offset, glm::vec2 size,
                                    std::string name = "Rect") {
  auto& o = parent.CreateChild(std::move(name));
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // With both anchors on one point the size delta is the whole size: {200, 100} stays 200 by 100
  // however large the parent is.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return o;
}

inline engine::ui::Image& AddImage(engine::SceneObject& parent, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                   std::shared_ptr<engine::Sprite> sprite = nullptr) {
  auto& image = AddRect(parent, offset, size, "Image").AddComponent<engine::ui::Image>();
  // The fallback sprite is plain white, which leaves the colour to SetColor below. The given
  // pointer is moved from only after it has tested non-null.
  image.SetSprite(sprite ? std::move(sprite)
                         : std::make_shared<engine::Sprite>(engine::Sprite::Shape::Rectangle, glm::vec4(1.0f)));
  image.SetColor(color);
  return image;
}

inline engine::ui::Text& AddText(engine::SceneObject& parent, glm::vec2 offset, glm::vec2 size, std::string text,
                                 int fontSize, glm::vec4 color) {
  auto& t = AddRect(parent, offset, size, "Text").AddComponent<engine::ui::Text>();
  t.SetText(std::move(text));
  t.SetFontSize(fontSize);
  t.SetColor(color);
  t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  return t;
}

}  // namespace forgerun::window_tests
