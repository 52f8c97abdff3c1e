/*
 * Every setter stores its value and then marks the rectangle for a layout rebuild, whether or not
 * the value changed. No size changes at that point: it is written in Fit, which runs through
 * SetLayoutHorizontal and SetLayoutVertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
void MarkOwnLayout(const Component& c) {
  if (auto* rect = RectTransform::Of(c.Object())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}
}  // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  _fit[0] = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  _fit[1] = mode;
  SetDirty();
}

void ContentSizeFitter::SetDirty() { MarkOwnLayout(*this); }

// The axis (0 horizontal, 1 vertical) indexes _fit and is cast to Axis. An unconstrained axis
// returns before Ensure, so the rectangle keeps its size.
void ContentSizeFitter::Fit(int axis) {
  if (_fit[axis] == FitMode::Unconstrained) return;
  auto& rect = RectTransform::Ensure(Object());
  float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
}

void LayoutElement::SetIgnoreLayout(bool value) {
  _ignoreLayout = value;
  SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
  _priority = priority;
  SetDirty();
}

// Slots are minimum, preferred and flexible pairs, width before height; the index is not
// range-checked.
void LayoutElement::Set(int index, float value) {
  _values[index] = value;
  SetDirty();
}

void LayoutElement::SetDirty() {
  // The group above lays this element out; marking the element finds that group.
  MarkOwnLayout(*this);
}

}  // namespace engine::ui
