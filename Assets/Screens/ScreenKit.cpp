/*
 * Offers a second set of screen helpers that mostly work on objects the caller has already
 * created, giving them a rectangle, image, text or button. None of these steps sets a layer, so a
 * tree built with them needs SetUiLayer once it is complete. AddImage and AddButton overload the
 * ScreenBuilders functions of the same names, and the argument types decide which one runs.
 */
#include "Assets/Screens/ScreenKit.h"

#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Assets::Screens {

// The caller owns the returned root and adds the content before handing it on.
std::unique_ptr<engine::SceneObject> NewScreen(const std::string& key, int sortingOrder) {
  auto root = std::make_unique<engine::SceneObject>(key);
  engine::ui::RectTransform::Ensure(*root);
  root->AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
  root->AddComponent<engine::ui::CanvasScaler>();
  return root;
}

engine::ui::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchoredPosition, glm::vec2 size,
                                glm::vec2 anchor) {
  auto& rect = engine::ui::RectTransform::Ensure(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(anchoredPosition);
  return rect;
}

engine::ui::RectTransform& Stretch(engine::SceneObject& object) {
  auto& rect = engine::ui::RectTransform::Ensure(object);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  // Resets the offset too, so an object that was placed earlier still ends up covering its parent
  // exactly.
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

std::shared_ptr<engine::Sprite> Shape(engine::Sprite::Shape shape, glm::vec4 color, std::string glyph) {
  return std::make_shared<engine::Sprite>(shape, color, 64, 64, std::move(glyph));
}

// Takes the sprite before the colour, the reverse of the ScreenBuilders overload, and sets the
// sprite even when it is null.
engine::ui::Image& AddImage(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite, glm::vec4 color,
                            bool raycastTarget) {
  engine::ui::RectTransform::Ensure(object);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

engine::ui::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize, glm::vec4 color,
                          bool outlined) {
  engine::ui::RectTransform::Ensure(object);
  auto& label = object.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  if (outlined) {
    auto& outline = object.AddComponent<engine::ui::Outline>();
    outline.SetEffectColor(Look::Palette::TextOutline);
    outline.SetEffectDistance(Look::TextOutlineDistance);
  }
  return label;
}

engine::ui::Button& AddButton(engine::SceneObject& object, const std::string& label, glm::vec4 color,
                              const std::string& labelName, int fontSize) {
  AddImage(object, Shape(engine::Sprite::Shape::RoundedRectangle), color, true);
  auto& button = object.AddComponent<engine::ui::Button>();
  // The label gets a child object of its own and lets touches through, so they land on the
  // button's image.
  auto& text = object.CreateChild(labelName);
  Stretch(text);
  // A font size of zero or less selects the standard button size; 36 would be used as given.
  AddText(text, label, fontSize > 0 ? fontSize : Look::FontSize::Button, Look::Palette::TextLight);
  return button;
}

void SetUiLayer(engine::SceneObject& root) {
  root.SetLayer(engine::Layers::kUi);
  // Recurses through the children present now; any added later need another call.
  for (auto& child : root.Children()) SetUiLayer(*child);
}

}  // namespace Assets::Screens
