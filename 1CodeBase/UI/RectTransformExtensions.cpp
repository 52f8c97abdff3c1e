/*
 * Compensates a pivot change in the local position.
 */
#include "1CodeBase/UI/RectTransformExtensions.h"

namespace _1CodeBase::UI {

void RectTransformExtensions::SetPivotWithoutMoving(engine::ui::RectTransform& rectTransform, glm::vec2 pivot) {
  const glm::vec2 size = rectTransform.Size();
  // With width 100, scale 2 and pivot x going from 0.5 to 0, d.x is 100 and the position moves 100
  // left.
  const glm::vec2 d = (rectTransform.Pivot() - pivot) * size * rectTransform.LocalScale().x;
  rectTransform.SetPivot(pivot);
  const glm::vec3 p = rectTransform.LocalPosition();
  rectTransform.SetLocalPosition({p.x - d.x, p.y - d.y, p.z});
}

}  // namespace _1CodeBase::UI
