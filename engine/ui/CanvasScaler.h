#pragma once
// Scales a screen-space canvas. With ScaleWithScreenSize the canvas keeps the reference
// resolution's units: the factor blends, in log space, the width ratio (match 0) and the height
// ratio (match 1) of the screen to the reference; with Expand it is the smaller of the two, so the
// whole reference rectangle fits on a screen of any shape.
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

namespace engine::ui {

class CanvasScaler : public UiBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode UiScaleMode() const { return _mode; }
  void SetUiScaleMode(ScaleMode mode) { _mode = mode; }
  const glm::vec2& ReferenceResolution() const { return _reference; }
  void SetReferenceResolution(glm::vec2 reference) { _reference = reference; }
  ScreenMatchMode GetScreenMatchMode() const { return _screenMatch; }
  void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatch = mode; }
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match) { _match = match; }
  // The factor of ConstantPixelSize.
  float ConstantScaleFactor() const { return _constantFactor; }
  void SetConstantScaleFactor(float factor) { _constantFactor = factor; }

  float ScaleFactorFor(glm::vec2 screenSize) const;

 private:
  ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 _reference{1080.0f, 1920.0f};
  ScreenMatchMode _screenMatch = ScreenMatchMode::MatchWidthOrHeight;
  float _match = 0.0f;
  float _constantFactor = 1.0f;
};

}  // namespace engine::ui
