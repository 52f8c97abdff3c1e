/*
 * Free functions that create scene objects, place them through a RectTransform and attach images,
 * texts and buttons to them. Rect and Child do the placing, Picture and Label add a visual to an
 * object that already exists, and TextChild, ButtonChild and Dot chain the two steps. They keep no
 * state of their own and return references into the tree they extend, while CanvasRoot starts a
 * new tree and gives its ownership to the caller.
 */
#pragma once
// Small builders for the screens of the meta progression.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/assets/Sprite.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets::Meta::Ui {

inline engine::ui::RectTransform& Rect(engine::SceneObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // Both anchors are the same point, so the size delta set below is the rectangle's own width and
  // height and does not follow the parent's size.
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

inline engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  Rect(o, anchor, position, size);
  return o;
}

// Stretched over the whole parent.
inline engine::SceneObject& Fill(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // With the anchors on opposite corners the size delta is only an addition to the parent's size.
  // Zero therefore means an exact fit: inside a 420 by 140 button the child is 420 by 140 too.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return o;
}

inline std::shared_ptr<engine::Sprite> Shape(engine::Sprite::Shape shape, glm::vec4 color, std::string glyph = {}) {
  return std::make_shared<engine::Sprite>(shape, color, 64, 64, std::move(glyph));
}

inline engine::ui::Image& Picture(engine::SceneObject& o, glm::vec4 color,
                                  engine::Sprite::Shape shape = engine::Sprite::Shape::RoundedRectangle,
                                  bool raycast = false) {
  auto& image = o.AddComponent<engine::ui::Image>();
  // The sprite is plain white and the colour goes on the image, so the tint is held in one place
  // and can change without a new sprite.
  image.SetSprite(Shape(shape, glm::vec4(1.0f)));
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

inline engine::ui::Text& Label(engine::SceneObject& o, std::string text, int size, glm::vec4 color = Look::Palette::TextLight,
                               bool outline = true) {
  auto& label = o.AddComponent<engine::ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetColor(color);
  // A text takes no touches, so a caption lying over a button does not catch the press meant for
  // the button's image.
  label.SetRaycastTarget(false);
  if (outline) {
    auto& o2 = o.AddComponent<engine::ui::Outline>();
    o2.SetEffectColor(Look::Palette::TextOutline);
    o2.SetEffectDistance(Look::TextOutlineDistance);
  }
  return label;
}

inline engine::SceneObject& TextChild(engine::SceneObject& parent, std::string name, std::string text, int size,
                                      glm::vec2 anchor, glm::vec2 position, glm::vec2 box,
                                      glm::vec4 color = Look::Palette::TextLight) {
  engine::SceneObject& o = Child(parent, std::move(name), anchor, position, box);
  Label(o, std::move(text), size, color);
  return o;
}

// A button with a caption.
inline engine::ui::Button& ButtonChild(engine::SceneObject& parent, std::string name, std::string caption,
                                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                       glm::vec4 color = Look::Palette::Button) {
  engine::SceneObject& o = Child(parent, std::move(name), anchor, position, size);
  // Picture leaves touches off by default. A button needs them on, because its image is the
  // surface that gets pressed.
  Picture(o, color, engine::Sprite::Shape::RoundedRectangle, true);
  auto& button = o.AddComponent<engine::ui::Button>();
  // An empty caption leaves out the "Text" child altogether, so a lookup by that name finds
  // nothing on such a button.
  if (!caption.empty()) {
    engine::SceneObject& text = Fill(o, "Text");
    Label(text, std::move(caption), Look::FontSize::Button);
  }
  return button;
}

// A small pulsing red dot in the corner of its parent.
inline engine::SceneObject& Dot(engine::SceneObject& parent) {
  // The centre lies 10 units in from the top right corner. With a centred pivot and a radius of
  // 22, the dot sticks out 12 units past both edges.
  engine::SceneObject& dot = Child(parent, "NotificationIcon", {1, 1}, {-10, -10}, {44, 44});
  Picture(dot, Look::Palette::Danger, engine::Sprite::Shape::Circle);
  return dot;
}

// A screen-space canvas root at the reference resolution.
inline std::unique_ptr<engine::SceneObject> CanvasRoot(std::string name, int sortingOrder) {
  auto root = std::make_unique<engine::SceneObject>(std::move(name));
  engine::ui::RectTransform::Ensure(*root);
  root->AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
  root->AddComponent<engine::ui::CanvasScaler>();
  return root;
}

}  // namespace Assets::Meta::Ui
