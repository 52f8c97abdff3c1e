/*
 * Interpolates two camera poses, with t clamped so that it never overshoots.
 */
#include "engine/camera/CameraPose.h"

#include <algorithm>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Both ends return their pose unchanged, free of rounding from the interpolation.
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  CameraPose out;
  out.position = a.position + (b.position - a.position) * t;
  out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
  out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
  return out;
}

}  // namespace engine
