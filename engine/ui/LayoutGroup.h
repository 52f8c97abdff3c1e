#pragma once
// Base of the layout groups: padding, child alignment and the children it lays out (its active
// rectangle children, minus those whose layout element ignores layout). A group is also a
// layout element: its sizes are those its children need. It is marked for a rebuild when a
// property changes, when it is enabled or disabled, and when its set of active children
// changes (checked every frame).
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

class UiRuntime;

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other);
  ~LayoutGroup() override;

  const RectOffset& Padding() const { return _padding; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment);

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return _totalMin[0]; }
  float PreferredWidth() const override { return _totalPreferred[0]; }
  float FlexibleWidth() const override { return _totalFlexible[0]; }
  float MinHeight() const override { return _totalMin[1]; }
  float PreferredHeight() const override { return _totalPreferred[1]; }
  float FlexibleHeight() const override { return _totalFlexible[1]; }

  // Marks this group's layout when its active children changed since the last look.
  void CheckChildren();
  void SetDirty();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

  RectTransform& OwnRect() const { return RectTransform::Ensure(Object()); }
  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float TotalMin(int axis) const { return _totalMin[axis]; }
  float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
  float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
  float AlignmentOnAxis(int axis) const;
  // Where content of this size (without padding) starts along the axis, from the left or top edge.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

 private:
  uint64_t ChildSignature() const;

  RectOffset _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _rectChildren;
  glm::vec2 _totalMin{0.0f};
  glm::vec2 _totalPreferred{0.0f};
  glm::vec2 _totalFlexible{0.0f};
  uint64_t _signature = 0;
  std::shared_ptr<UiRuntime> _runtime;
};

// Lays its children out in a row (horizontal) or a column (vertical). With child control the
// group sets the children's sizes from their layout sizes; without it they keep their own size
// (size delta) and are only placed. Force-expand shares spare space out as if every child were
// flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  bool ChildForceExpandWidth() const { return _forceExpand[0]; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return _forceExpand[1]; }
  void SetChildForceExpandHeight(bool value);
  bool ChildControlWidth() const { return _controlSize[0]; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return _controlSize[1]; }
  void SetChildControlHeight(bool value);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

  float _spacing = 0.0f;
  bool _forceExpand[2] = {true, true};
  bool _controlSize[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine::ui
