#pragma once
// The layout protocol. Layout elements report minimum, preferred and flexible sizes; layout
// controllers (groups, fitters) set sizes and positions. A rebuild runs, per axis, horizontal
// first: the sizes are calculated children before parents, then set parents before children.
#include <glm/glm.hpp>

namespace engine::ui {

class RectTransform;

// Where content sits in its box; also text alignment.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

// A value below 0 means "no opinion" for that property.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1.0f; }
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
  // The highest priority with an opinion wins.
  virtual int LayoutPriority() const { return 0; }
  // Groups leave a rectangle alone when one of its elements says so.
  virtual bool IgnoreLayout() const { return false; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Controls its own rectangle (fitters): runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// Sizes of a rectangle as its layout elements report them (0 where none has an opinion);
// the preferred size is never below the minimum.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

}  // namespace engine::ui
