/*
 * Computes a canvas scale factor from the screen size, without storing anything.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (_mode == ScaleMode::ConstantPixelSize) return _constantFactor;
  // Keeps zero or negative sizes out of the divisions and logarithms below.
  if (_reference.x <= 0.0f || _reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  if (_screenMatch == ScreenMatchMode::Expand) return std::min(screen.x / _reference.x, screen.y / _reference.y);
  float logWidth = std::log2(screen.x / _reference.x);
  float logHeight = std::log2(screen.y / _reference.y);
  // Width ratio 2 and height ratio 0.5 at match 0.5 give 1 + (-1 - 1) * 0.5 = 0, so factor 1;
  // averaging the plain ratios would give 1.25.
  float blended = logWidth + (logHeight - logWidth) * Clamp01(_match);
  return std::exp2(blended);
}

}  // namespace engine::ui
