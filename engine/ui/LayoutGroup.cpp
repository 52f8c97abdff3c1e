/*
 * Arranges child rectangles in a row or column and reports how much room they need. The horizontal
 * calculation collects the children and both axes then use that list, so it must run before the
 * other layout calls. Calculated totals are stored per axis and read again when sizes and
 * positions are set. Property changes, enabling, disabling and a changed child signature move
 * nothing themselves; they mark the rectangle for a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiRuntime.h"

#include <algorithm>

namespace engine::ui {

// ---------------------------------------------------------------- LayoutGroup

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UiBehaviour(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

// Covers destruction while still enabled; after OnDisabled the pointer is null and there is
// nothing to remove.
LayoutGroup::~LayoutGroup() {
  if (_runtime) _runtime->Remove(*this);
}

void LayoutGroup::OnEnabled() {
  _runtime = UiRuntime::Acquire();
  _runtime->Add(*this);
  // Taken now so that the next CheckChildren does not mark the layout again for the same children.
  _signature = ChildSignature();
  SetDirty();
}

void LayoutGroup::OnDisabled() {
  if (_runtime) _runtime->Remove(*this);
  _runtime.reset();
  if (auto* rect = RectTransform::Of(Object())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::SetDirty() {
  if (auto* rect = RectTransform::Of(Object())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
  _padding = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  _childAlignment = alignment;
  SetDirty();
}

uint64_t LayoutGroup::ChildSignature() const {
  // Order matters: the children are laid out in hierarchy order.
  uint64_t h = 1469598103934665603ull;
  for (auto& child : Object().Children()) {
    // Only the child's own flag counts, so switching a parent off and on leaves the signature as
    // it was.
    if (!child->ActiveSelf()) continue;
    h ^= reinterpret_cast<uintptr_t>(child.get());
    // Multiplying after each child makes the result depend on their order, not just on which ones
    // are present.
    h *= 1099511628211ull;
  }
  return h;
}

void LayoutGroup::CheckChildren() {
  uint64_t s = ChildSignature();
  if (s == _signature) return;
  _signature = s;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  _rectChildren.clear();
  for (auto& child : Object().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    auto* rect = RectTransform::Of(*child);
    if (!rect) continue;
    bool ignore = false;
    // One active element asking to be ignored is enough, whatever the others say.
    for (auto& e : rect->Ui().layoutElements)
      if (e.component->IsAlive() && e.component->IsActiveAndEnabled() && e.item->IgnoreLayout()) ignore = true;
    if (!ignore) _rectChildren.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  _totalMin[axis] = totalMin;
  _totalPreferred[axis] = totalPreferred;
  _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  int a = static_cast<int>(_childAlignment);
  // The anchors form a 3 by 3 grid read row by row: MiddleRight is 5, so 5 % 3 gives 1.0 across
  // and 5 / 3 gives 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
  float available = OwnRect().Size()[axis];
  // With 300 available, padding of 10 left and 20 right and content of 200, the surplus is 70, so
  // centred content starts at 10 + 35 = 45. When content is too large the surplus is negative and
  // the start moves back past the padding, unless aligned left or top.
  float surplus = available - (requiredSpaceWithoutPadding + padding);
  return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, pos, child.SizeDelta()[axis]);
}

// ---------------------------------------------------------------- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  _spacing = spacing;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
  _forceExpand[0] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
  _forceExpand[1] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
  _controlSize[0] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
  _controlSize[1] = value;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  if (!_controlSize[axis]) {
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // A child that keeps its own size can get spare space too: its slot grows, not the child.
  if (_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  // True when this axis runs across the layout: the height of a row or the width of a column.
  // Across, the largest child decides; along, the children add up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + _spacing;
      totalPreferred += preferred + _spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !RectChildren().empty()) {
    // The loop adds a spacing after each child, one too many: three children of 50 with spacing 10
    // and padding 20 need 20 + 180 - 10 = 190.
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = OwnRect().Size()[axis];
  float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  float alignment = AlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  if (alongOtherAxis) {
    float innerSize = size - padding;
    for (RectTransform* child : RectChildren()) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, min, preferred, flexible);
      // A flexible child fills the inner size, others stop at their preferred size: with 180
      // inside, a preferred 50 gives 50, or 180 if flexible.
      float required = Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      float start = StartOffset(axis, required);
      if (_controlSize[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its size and is aligned in its slot: 40 in a slot of 100, centred, moves
        // by 30.
        float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
  float itemFlexibleMultiplier = 0.0f;
  float surplus = size - TotalPreferred(axis);
  if (surplus > 0.0f) {
    // With nothing flexible, the children are aligned as one block. StartOffset adds the padding
    // itself, so it is taken out of the total first.
    if (TotalFlexible(axis) == 0.0f) pos = StartOffset(axis, TotalPreferred(axis) - padding);
    else if (TotalFlexible(axis) > 0.0f) itemFlexibleMultiplier = surplus / TotalFlexible(axis);
  }
  // Below the preferred total, each child gives up the same fraction of its own range: minimum
  // 100, preferred 200 and size 150 give 0.5. Equal totals are skipped to avoid dividing by zero.
  float minMaxLerp = 0.0f;
  if (TotalMin(axis) != TotalPreferred(axis))
    minMaxLerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  for (RectTransform* child : RectChildren()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (_controlSize[axis]) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the slot, which can differ from the size of a child that keeps its own.
    pos += childSize + _spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must come first: it refills the child list that CalcAlongAxis reads.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // For a column the width is the cross axis, so the widest child decides it.
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine::ui
