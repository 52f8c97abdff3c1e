#pragma once
// The root of a screen. A root canvas in screen space (overlay or camera) covers the screen:
// its rectangle is the screen size divided by the scale factor, centred on the screen, scaled
// by the factor, so world space under it is screen pixels. (A camera canvas is drawn through
// its camera at the same place on screen; hits and layout treat it like an overlay.) A
// world-space canvas is placed like any object and is hit along a ray from the screen.
//
// Order on screen, topmost first: overlay canvases above the others, then the higher sorting
// order, then later in the hierarchy. A nested canvas shares its parent's order unless it
// overrides sorting.
#include "engine/ui/ScreenRay.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::ui {

class UiRuntime;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UiBehaviour {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode);
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool value) { _overrideSorting = value; }

  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  const Canvas& RootCanvas() const;
  // The order this canvas draws at: its own when root or overriding, else its parent canvas's.
  int EffectiveSortingOrder() const;
  bool IsScreenSpace() const { return RootCanvas()._renderMode != RenderMode::WorldSpace; }

  // Screen pixels per canvas unit: from a canvas scaler on this object, else the set factor.
  float ScaleFactor() const;
  void SetScaleFactor(float factor);

  // How a world-space canvas is hit from the screen: its own camera, else the default one (the
  // camera module or the window sets it). Without either, a world-space canvas is never hit.
  void SetEventCamera(ScreenRayFunction ray) { _eventCamera = std::move(ray); }
  static void SetDefaultEventCamera(ScreenRayFunction ray);
  // The ray a hit test at this screen point follows; false for a world canvas without a camera.
  bool RayThrough(glm::vec2 screenPoint, ScreenRay& ray) const;

  // Root screen-space canvases follow the screen size and scale; dirty layouts are rebuilt.
  // Runs every frame at the start of the render phase and before pointer events are handled;
  // a renderer calls it before drawing. Cheap when nothing changed.
  static void ForceUpdateCanvases();
  // This canvas's part of it.
  void UpdateRect();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  bool _overrideSorting = false;
  float _scaleFactor = 1.0f;
  ScreenRayFunction _eventCamera;
  glm::vec2 _appliedScreen{-1.0f};
  float _appliedScale = -1.0f;
  std::shared_ptr<UiRuntime> _runtime;
};

}  // namespace engine::ui
