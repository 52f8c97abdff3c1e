/*
 * Supplies the building blocks from which screens are put together: a canvas root, placed or
 * stretched children, and the images, labels and buttons on them. The larger helpers are built
 * from the smaller ones, so a button is an image plus an optional label on a stretched child. A
 * screen starts with Root, gains its children, and ends with Template, which sets the layer on the
 * finished tree and takes ownership of it. A root that already lives in a scene skips Template and
 * calls OnUiLayer itself.
 */
#include "Assets/Screens/ScreenKit.h"

#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Assets::Screens {

std::unique_ptr<engine::SceneObject> Root(std::string name, int sortingOrder) {
  auto root = std::make_unique<engine::SceneObject>(std::move(name));
  Root(*root, sortingOrder);
  return root;
}

// Turns an existing object into a screen root; the overload that takes a name creates the object
// first and then comes here, so both kinds get the same canvas and scaler setup.
engine::SceneObject& Root(engine::SceneObject& object, int sortingOrder) {
  engine::ui::RectTransform::Ensure(object);
  object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
  // The whole reference fits on any screen: a tablet shows it all, a tall phone gains room.
  object.AddComponent<engine::ui::CanvasScaler>().SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::Expand);
  return object;
}

std::shared_ptr<engine::ObjectTemplate> Template(std::unique_ptr<engine::SceneObject> root) {
  OnUiLayer(*root);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

void OnUiLayer(engine::SceneObject& root) {
  root.SetLayer(engine::Layers::kUi);
  // Recurses through the whole tree, so children need no layer of their own while a screen is
  // being built.
  for (auto& child : root.Children()) OnUiLayer(*child);
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
  auto& o = parent.CreateChild(std::move(name));
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // Both anchors are the same point, so the size delta is the full width and height, and the
  // position is an offset from that point of the parent.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return o;
}

engine::SceneObject& Fill(engine::SceneObject& parent, std::string name) {
  auto& o = parent.CreateChild(std::move(name));
  auto& rect = engine::ui::RectTransform::Ensure(o);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors at opposite corners the size delta is added to the parent's size, so zero
  // means an exact fit that follows the parent when it resizes.
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return o;
}

std::shared_ptr<engine::Sprite> Shape(engine::Sprite::Shape shape, glm::vec4 color, std::string glyph) {
  return std::make_shared<engine::Sprite>(shape, color, 64, 64, std::move(glyph));
}

std::shared_ptr<engine::Sprite> CoinSprite() {
  // Built on the first call and then shared by every caller, so a change made to this sprite would
  // show on all coins that use it.
  static const auto coin = Shape(engine::Sprite::Shape::Circle, Look::Palette::Coin, "$");
  return coin;
}

engine::ui::Image& Image(engine::SceneObject& object, glm::vec4 color, std::shared_ptr<engine::Sprite> sprite,
                         bool raycastTarget) {
  engine::ui::RectTransform::Ensure(object);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

engine::ui::Image& Image(engine::SceneObject& object, glm::vec4 color, engine::Sprite::Shape shape, bool raycastTarget) {
  return Image(object, color, Shape(shape), raycastTarget);
}

engine::ui::Text& Label(engine::SceneObject& object, std::string text, int fontSize, glm::vec4 color) {
  engine::ui::RectTransform::Ensure(object);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  // An outline of dark ink is lost on dark text.
  const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  // The weights add up to 1 and alpha plays no part. Pure green gives 0.59 and gets the outline;
  // pure red gives 0.3 and goes without.
  if (luminance > 0.5f) {
    auto& outline = object.AddComponent<engine::ui::Outline>();
    outline.SetEffectColor(Look::Palette::TextOutline);
    outline.SetEffectDistance(Look::TextOutlineDistance);
  }
  return label;
}

engine::ui::Text& Label(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize, glm::vec4 color) {
  return Label(Child(parent, std::move(name), anchor, position, size), std::move(text), fontSize, color);
}

engine::ui::Button& Button(engine::SceneObject& object, glm::vec4 color, std::string caption, int fontSize) {
  // The image has to be a raycast target, since it is what receives the touches for the button;
  // the caption's label lets them through.
  Image(object, color, engine::Sprite::Shape::RoundedRectangle, true);
  auto& button = object.AddComponent<engine::ui::Button>();
  // An empty caption adds no child at all, which leaves the face free for callers that place their
  // own icons and labels on it.
  if (!caption.empty()) Label(Fill(object, CaptionName), std::move(caption), fontSize);
  return button;
}

engine::ui::Button& Button(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, std::string caption, glm::vec4 color, int fontSize) {
  return Button(Child(parent, std::move(name), anchor, position, size), color, std::move(caption), fontSize);
}

// Sits 10 units in from the parent's top right corner and is returned so that the caller can show
// or hide it.
engine::SceneObject& Dot(engine::SceneObject& parent) {
  auto& dot = Child(parent, "NotificationIcon", Anchor::TopRight, {-10, -10}, {44, 44});
  Image(dot, Look::Palette::Danger, engine::Sprite::Shape::Circle);
  return dot;
}

}  // namespace Assets::Screens
