/*
 * Answers how large a rectangle wants to be along one axis (0 for width, anything else for height)
 * by asking the live, enabled layout elements on it. Each query runs the same selection with a
 * different getter.
 */
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace engine::ui {
namespace {
// The highest priority wins and a tie takes the larger value: 30 at priority 1 beats 50 at
// priority 0, but loses to it at equal priority.
template <class Get>
float Property(const RectTransform& rect, float fallback, Get&& get) {
  float value = fallback;
  int priority = INT_MIN;
  for (auto& e : rect.Ui().layoutElements) {
    if (!(e.component->IsAlive() && e.component->IsActiveAndEnabled())) continue;
    float v = get(*e.item);
    // A negative value abstains, so an element of lower priority can still supply one.
    if (v < 0.0f) continue;
    int p = e.item->LayoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinWidth(); })
                   : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float preferred = axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                              : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredHeight(); });
  // Raised to the minimum: a preferred 50 with a minimum of 80 gives 80.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                   : Property(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace engine::ui
