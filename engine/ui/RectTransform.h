#pragma once
// The placement of a screen element: a rectangle anchored to its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle, min and max) give a reference point and,
// where min and max differ, a stretch; the pivot (a fraction of the element's own rectangle)
// is the point placed at the anchored position from that reference and the centre of rotation
// and scale. Size = sizeDelta + (anchorMax - anchorMin) x parent size. Screen origin is the
// bottom-left corner, y up.
//
// The anchored position is the authority; the base class's local position is kept equal to
// reference point + anchored position, so world matrices, tweens and everything written
// against Transform work unchanged. A local position written through the base class is taken
// into the anchored position at the next access; a parent's size or pivot change is pushed to
// its children at once. Reparenting keeps the world rectangle (position, rotation, scale and
// size) unless told to keep the local values, which keeps the anchored position and size delta;
// the local position then follows at the next access of the rectangle (Sync), and for every
// screen by Canvas::ForceUpdateCanvases, so read the base placement after one of those.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class ILayoutElement;
class ILayoutController;
class ILayoutGroup;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

// The screen components found on an object (the first of each kind; every layout element and
// controller). Only components deriving from UiBehaviour are found: layout elements and
// controllers of one's own derive from it.
struct UiComponents {
  uint64_t version = 0;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  ILayoutGroup* layoutGroup = nullptr;
  Component* layoutGroupComponent = nullptr;
  template <class T>
  struct Entry {
    Component* component;
    T* item;
  };
  std::vector<Entry<ILayoutElement>> layoutElements;
  std::vector<Entry<ILayoutController>> layoutControllers;
};

class RectTransform final : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);
  ~RectTransform() override = default;

  // The object's rectangle transform; swaps one in (keeping the local placement) when it has a
  // plain transform. Builders call it before adding screen components.
  static RectTransform& Ensure(SceneObject& object);
  static RectTransform* Of(const SceneObject& object) {
    // Final class: an exact type test is enough, and cheaper than a dynamic cast.
    Transform& t = object.GetTransform();
    return typeid(t) == typeid(RectTransform) ? static_cast<RectTransform*>(&t) : nullptr;
  }

  const glm::vec2& AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(glm::vec2 v);
  const glm::vec2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  const glm::vec2& Pivot() const { return _pivot; }
  // Keeps the anchored position: the rectangle moves around its new pivot.
  void SetPivot(glm::vec2 v);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  const glm::vec2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(glm::vec2 v);
  // Corners relative to the anchors: lower-left and upper-right.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 v);

  // The rectangle in its own space: the pivot at the origin.
  Rect GetRect() const;
  glm::vec2 Size() const;
  // The rectangle in the parent's space (the parent's pivot at the origin), before rotation and scale.
  Rect RectInParent() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<glm::vec3, 4> WorldCorners() const;
  // The bounds of the world corners in the x-y plane. Under a screen-space canvas world space is
  // screen pixels, so this is the rectangle on screen.
  Rect ScreenRect() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the axis to one parent edge and places the rectangle at inset from it with size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The screen components on this object, looked up again only after one was created or destroyed.
  const UiComponents& Ui() const;

  std::unique_ptr<Transform> Clone() const override { return std::make_unique<RectTransform>(*this); }
  void KeepWorldPlacement(const glm::mat4& oldWorld, const Transform* newParent) override;

  // Takes in writes made through the base class and a reparent that kept the local values.
  void Sync() const;

 private:
  Rect CurrentParentRect() const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  void Apply();
  // After this rectangle's size or pivot changed: children follow, layouts above are told.
  void GeometryChanged(bool sizeChanged);
  void RefreshChildren();

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f};

  // What _localPosition was last derived from.
  mutable glm::vec3 _syncedLocal{0.0f};
  mutable const Transform* _syncedParent = nullptr;
  mutable Rect _syncedParentRect;
  mutable UiComponents _ui;
};

}  // namespace engine::ui
