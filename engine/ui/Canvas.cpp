/*
 * Keeps a root screen-space canvas fitted to the screen and answers sorting and hit-ray queries
 * through the canvas hierarchy. Enabling registers the canvas with the shared UI runtime and lays
 * it out at once; disabling or destroying it unregisters it. UpdateRect skips its work while the
 * last applied screen size and scale still hold, so changes that need a new layout reset the
 * applied scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {
namespace {
// Each engine's own (one of its systems).
struct EventCamera {
  ScreenRayFunction ray;
};
ScreenRayFunction& DefaultEventCamera() {
  static EventCamera detached;
  return CurrentSystemOr(detached).ray;
}
}  // namespace

// Leaves out the runtime and the applied size, so a copy starts unregistered and gets its own
// layout when enabled.
Canvas::Canvas(const Canvas& other)
    : UiBehaviour(other),
      _renderMode(other._renderMode),
      _sortingOrder(other._sortingOrder),
      _overrideSorting(other._overrideSorting),
      _scaleFactor(other._scaleFactor),
      _eventCamera(other._eventCamera) {}

Canvas::~Canvas() {
  if (_runtime) _runtime->Remove(*this);
}

void Canvas::OnEnabled() {
  RectTransform::Ensure(Object());
  _runtime = UiRuntime::Acquire();
  _runtime->Add(*this);
  // UpdateRect never applies a scale of 0 or less, so -1 cannot match and forces a fresh layout.
  _appliedScale = -1.0f;
  UpdateRect();
}

void Canvas::OnDisabled() {
  if (_runtime) _runtime->Remove(*this);
  _runtime.reset();
}

void Canvas::SetRenderMode(RenderMode mode) {
  _renderMode = mode;
  _appliedScale = -1.0f;
}

bool Canvas::IsRootCanvas() const { return &RootCanvas() == this; }

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  // Walks to the top without stopping, so the outermost enabled canvas wins. With none above, the
  // canvas is its own root, even when disabled.
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return *root;
}

Canvas& Canvas::RootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas&>(*this).RootCanvas()); }

int Canvas::EffectiveSortingOrder() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent()) {
    auto* c = o->GetComponent<Canvas>();
    if (!c || !c->Enabled()) continue;
    // The nearest enabled canvas that overrides sorting or is the root decides; others in between
    // are passed over.
    if (c->_overrideSorting || c->IsRootCanvas()) return c->_sortingOrder;
  }
  return _sortingOrder;
}

float Canvas::ScaleFactor() const {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
    return scaler->ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  _scaleFactor = factor;
  _appliedScale = -1.0f;
}

void Canvas::SetDefaultEventCamera(ScreenRayFunction ray) { DefaultEventCamera() = std::move(ray); }

bool Canvas::RayThrough(glm::vec2 p, ScreenRay& ray) const {
  const Canvas& root = RootCanvas();
  if (root._renderMode != RenderMode::WorldSpace) {
    // Under a screen-space root, world units are pixels, so the ray runs straight along z through
    // the point, starting one unit before the canvas plane.
    ray = {{p.x, p.y, -1.0f}, {0.0f, 0.0f, 1.0f}};
    return true;
  }
  const ScreenRayFunction& f = root._eventCamera ? root._eventCamera : DefaultEventCamera();
  if (!f) return false;
  ray = f(p);
  return true;
}

void Canvas::UpdateRect() {
  if (_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
  glm::vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  float scale = ScaleFactor();
  // Guards the division below against a zero or negative factor.
  if (scale <= 0.0f) scale = 1.0f;
  if (screen == _appliedScreen && scale == _appliedScale) return;
  _appliedScreen = screen;
  _appliedScale = scale;
  auto& rect = RectTransform::Ensure(Object());
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.5f, 0.5f});
  // A 1080 by 1920 screen at scale 2 gives a 540 by 960 rectangle, which the world scale below
  // brings back to full screen size.
  rect.SetSizeDelta(screen / scale);
  // Centred on the screen and scaled, so world units under the canvas are screen pixels.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(scale));
  rect.Transform::KeepWorldPlacement(world, rect.Parent());
  rect.Sync();
}

void Canvas::ForceUpdateCanvases() {
  // Without a runtime there are no canvases to update, but dirty layouts are still rebuilt.
  if (auto* runtime = UiRuntime::Find()) runtime->UpdateCanvases();
  else LayoutRebuilder::RebuildDirty();
}

}  // namespace engine::ui
