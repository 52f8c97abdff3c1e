/*
 * Builds a text label that stands in the world: a child object carries a world-space canvas, and
 * that object's own child carries the text and its outline. The returned text belongs to the
 * parent's tree.
 */
#include "Assets/Look/TrackLook.h"

#include "Assets/Look/Typography.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Assets::Look {

engine::ui::Text& AddWorldLabel(engine::SceneObject& parent, std::string name, glm::vec3 position, glm::vec2 size,
                                const std::string& text, int fontSize, glm::vec4 color) {
  auto& canvasObject = parent.CreateChild(std::move(name));
  auto& rect = engine::ui::RectTransform::Ensure(canvasObject);
  rect.SetSizeDelta(size);
  rect.SetLocalPosition(position);
  // Under an unscaled parent, a size of 300 units comes out 3 world units wide.
  rect.SetLocalScale(glm::vec3(0.01f));
  canvasObject.AddComponent<engine::ui::Canvas>().SetRenderMode(engine::ui::RenderMode::WorldSpace);
  auto& label = canvasObject.CreateChild("Text");
  // Stretches the text over the canvas, so centring works on the full size.
  engine::ui::RectTransform::Ensure(label).SetAnchors({0, 0}, {1, 1});
  auto& t = label.AddComponent<engine::ui::Text>();
  t.SetText(text);
  t.SetFontSize(fontSize);
  t.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  t.SetColor(color);
  auto& outline = label.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Palette::TextOutline);
  outline.SetEffectDistance(TextOutlineDistance);
  return t;
}

}  // namespace Assets::Look
