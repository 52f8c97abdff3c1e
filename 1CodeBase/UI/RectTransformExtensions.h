#pragma once
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace _1CodeBase::UI {

class RectTransformExtensions {
 public:
  RectTransformExtensions() = delete;
  // Moves the pivot and shifts the rectangle back by the same amount (exact under a uniform scale;
  // the x scale serves both axes).
  static void SetPivotWithoutMoving(engine::ui::RectTransform& rectTransform, glm::vec2 pivot);
};

}  // namespace _1CodeBase::UI
