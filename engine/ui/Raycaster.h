#pragma once
// Hit tests of screen points against the raycast targets of every enabled canvas. A target is
// hit over its whole rectangle (turned and scaled with it) unless a canvas group above it
// blocks nothing or a 2D mask above it clips the point away. Results are ordered topmost
// first: overlay canvases, then higher sorting order, then later in the hierarchy.
#include "engine/ui/EventData.h"
#include "engine/ui/ScreenRay.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

class Raycaster {
 public:
  static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
  // Whether a target of a screen-space canvas is under the point (stops at the first). Canvases
  // in the world, such as labels over scene objects, are not screen elements.
  static bool AnyScreenHit(glm::vec2 screenPoint);
  // Where a world ray meets the plane z = 0 of a transform's space; false when parallel.
  static bool LocalPointOnPlane(const glm::mat4& localToWorld, const ScreenRay& ray, glm::vec2& local, float& distance);
};

class RectTransform;

// The point of rect's own space under a screen point, through the rect's canvas; false when
// there is no canvas, the canvas cannot be hit from the screen, or the ray misses the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);

}  // namespace engine::ui
