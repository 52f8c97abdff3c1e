/*
 * Assembles screens from small steps: some functions create a child on the UI layer and lay out
 * its rectangle, others add an image, text or button to an object they are given. Label and
 * AddButton are combinations of these. Children and components come back as references into the
 * tree, so callers can go on filling them or store their addresses.
 */
#include "Assets/Screens/ScreenBuilders.h"

#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Assets::Screens {

engine::SceneObject& Element(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
  auto& o = parent.CreateChild(std::move(name));
  o.SetLayer(engine::Layers::kUi);
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // With both anchors at one point, the size delta is the size itself: {620, 170} stays 620 by 170
  // whatever the parent measures.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return o;
}

engine::SceneObject& FullScreen(engine::SceneObject& parent, std::string name) {
  auto& o = parent.CreateChild(std::move(name));
  o.SetLayer(engine::Layers::kUi);
  auto& rect = engine::ui::RectTransform::Ensure(o);
  // Anchors in opposite corners make the size delta a difference from the parent's size, so zero
  // means an exact fit.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return o;
}

engine::ui::Image& AddImage(engine::SceneObject& object, glm::vec4 color, std::shared_ptr<engine::Sprite> sprite,
                            bool raycastTarget) {
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetColor(color);
  // Without a sprite the image keeps its initial one, as for a plain colour fill.
  if (sprite) image.SetSprite(std::move(sprite));
  image.SetRaycastTarget(raycastTarget);
  return image;
}

engine::ui::Text& AddLabel(engine::SceneObject& object, std::string value, int fontSize, glm::vec4 color) {
  auto& text = object.AddComponent<engine::ui::Text>();
  text.SetText(std::move(value));
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  auto& outline = object.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Look::Palette::TextOutline);
  outline.SetEffectDistance(Look::TextOutlineDistance);
  return text;
}

engine::ui::Text& Label(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize) {
  return AddLabel(Element(parent, std::move(name), anchor, position, size), std::move(text), fontSize,
                  Look::Palette::TextLight);
}

engine::ui::Button& AddButton(engine::SceneObject& object, glm::vec4 color) {
  // The sprite is white, so the button's colour is set by the image alone.
  AddImage(object, color, std::make_shared<engine::Sprite>(engine::Sprite::Shape::RoundedRectangle, glm::vec4(1.0f)),
           true);
  return object.AddComponent<engine::ui::Button>();
}

void MakeScreenRoot(engine::SceneObject& root, int sortingOrder) {
  // Covers the root only; children get the layer from Element and FullScreen.
  root.SetLayer(engine::Layers::kUi);
  engine::ui::RectTransform::Ensure(root);
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
  root.AddComponent<engine::ui::CanvasScaler>();
}

}  // namespace Assets::Screens
