/*
 * Looks up the scene tree for a graphic's canvas and its group fading.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

Canvas* Graphic::GetCanvas() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->Enabled()) return canvas;
  return nullptr;
}

glm::vec4 Graphic::EffectiveColor() const {
  // Works on a copy, so the stored colour stays unfaded.
  glm::vec4 c = _color;
  c.a *= CanvasGroup::EffectiveAlpha(Object());
  return c;
}

}  // namespace engine::ui
