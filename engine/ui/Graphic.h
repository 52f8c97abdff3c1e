#pragma once
// Something drawn on a screen: a colour, and whether it catches the pointer (raycast target).
// A target catches the pointer over its whole rectangle whatever its alpha.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Canvas;

class Graphic : public UiBehaviour {
 public:
  const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool value) { _raycastTarget = value; }

  // Null when the object has a plain transform.
  RectTransform* Rect() const { return RectTransform::Of(Object()); }
  // The nearest enabled canvas on this object or above it.
  Canvas* GetCanvas() const;
  // The colour times the alpha of the canvas groups above: what is drawn.
  glm::vec4 EffectiveColor() const;

 private:
  glm::vec4 _color{1.0f};
  bool _raycastTarget = true;
};

}  // namespace engine::ui
