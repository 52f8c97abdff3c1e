/*
 * Places a rectangle by anchors, pivot, anchored position and size delta, and keeps the base
 * class's local position in step with them. Apply derives the local position and records the
 * parent, parent rectangle and result; Sync compares with that record and turns a position written
 * through the base class back into an anchored one. Setters therefore sync before they change a
 * value and apply after it. Changes of size, anchors or pivot also go through GeometryChanged,
 * which refreshes the children and may mark the layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiBehaviour.h"

#include <algorithm>
#include <limits>

namespace engine::ui {
namespace {
glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition),
      _sizeDelta(other._sizeDelta) {
  // The source may hold a base-class write it has not caught up with, so its two positions are
  // copied again after syncing.
  other.Sync();
  _anchoredPosition = other._anchoredPosition;
  _localPosition = other._localPosition;
  // The copy sits under a new parent: it derives its local position again at first use.
  _syncedLocal = _localPosition;
}

RectTransform& RectTransform::Ensure(SceneObject& object) {
  if (auto* rect = Of(object)) return *rect;
  const Transform& old = object.GetTransform();
  auto rect = std::make_unique<RectTransform>();
  rect->_localPosition = old.LocalPosition();
  rect->_localRotation = old.LocalRotation();
  rect->_localScale = old.LocalScale();
  // Taken before the move, which leaves the pointer empty.
  RectTransform& ref = *rect;
  object.SetTransform(std::move(rect));
  ref.Sync();
  return ref;
}

// ---------------------------------------------------------------- synchronisation

Rect RectTransform::CurrentParentRect() const {
  // Without a rectangle as parent the result is empty at the origin, so the anchors contribute
  // nothing.
  const Transform* parent = Parent();
  if (!parent) return {};
  if (auto* rect = dynamic_cast<const RectTransform*>(parent)) return rect->GetRect();
  return {};
}

// The reference lies between the anchors at the pivot's share. For a parent spanning -100 to 100,
// anchors 0 and 1 and pivot 0.5, it is -100 + 200 * 0.5 = 0.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.min + parentRect.size * glm::mix(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::Apply() {
  _syncedParent = Parent();
  _syncedParentRect = CurrentParentRect();
  glm::vec2 p = AnchorReference(_syncedParentRect) + _anchoredPosition;
  _localPosition.x = p.x;
  _localPosition.y = p.y;
  // Recorded after x and y are set; otherwise the next Sync would take the derived position for an
  // outside write.
  _syncedLocal = _localPosition;
  Changed();
}

void RectTransform::Sync() const {
  // Logically const: it only catches up with writes made through the base class.
  auto* self = const_cast<RectTransform*>(this);
  const Transform* parent = Parent();
  bool sameParent = parent == _syncedParent;
  bool written = _localPosition != _syncedLocal;
  // A resize of the same parent goes unnoticed here; RefreshChildren passes that down.
  if (sameParent && !written) return;
  if (written) {
    // Under the same parent, a write is measured against the rectangle last applied. If just the
    // parent changed, the anchored position stays and Apply derives a new local one.
    Rect parentRect = sameParent ? _syncedParentRect : CurrentParentRect();
    self->_anchoredPosition = XY(_localPosition) - AnchorReference(parentRect);
  }
  self->Apply();
}

void RectTransform::RefreshChildren() {
  SceneObject& o = Object();
  for (auto& child : o.Children()) {
    auto* rect = Of(*child);
    if (!rect) continue;
    bool sameParent = rect->Parent() == rect->_syncedParent;
    // Converts a pending base-class write against the old parent rectangle, before Apply
    // overwrites it.
    if (sameParent && rect->_localPosition != rect->_syncedLocal)
      rect->_anchoredPosition = XY(rect->_localPosition) - rect->AnchorReference(rect->_syncedParentRect);
    glm::vec2 oldParentSize = rect->_syncedParentRect.size;
    rect->Apply();
    // Stretched anchors alone react to the parent's size: 0 to 1 under a parent growing from 200
    // to 250 gives 50, equal anchors give 0. A child that keeps its parent and size ends the
    // recursion, as its own children still see the same rectangle.
    glm::vec2 grow = (rect->_anchorMax - rect->_anchorMin) * (rect->_syncedParentRect.size - oldParentSize);
    if (!sameParent || grow.x != 0.0f || grow.y != 0.0f) rect->GeometryChanged(true);
  }
}

// Children are refreshed for a pivot change too, because it shifts the rectangle they are anchored
// to; the layout is marked only for a new size.
void RectTransform::GeometryChanged(bool sizeChanged) {
  RefreshChildren();
  if (sizeChanged) LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::KeepWorldPlacement(const glm::mat4& oldWorld, const Transform* newParent) {
  // The parent has already changed: the old size comes from the parent rectangle last recorded.
  glm::vec2 oldSize = _sizeDelta + (_anchorMax - _anchorMin) * _syncedParentRect.size;
  Transform::KeepWorldPlacement(oldWorld, newParent);
  Rect parentRect = CurrentParentRect();
  glm::vec2 oldDelta = _sizeDelta;
  // Keeps the size across the move: 100 wide with anchors 0 to 1 under a parent 300 wide needs a
  // delta of -200.
  _sizeDelta = oldSize - (_anchorMax - _anchorMin) * parentRect.size;
  // Read back from the local position before Apply, which computes in the other direction.
  _anchoredPosition = XY(_localPosition) - AnchorReference(parentRect);
  Apply();
  GeometryChanged(_sizeDelta != oldDelta);
}

// ---------------------------------------------------------------- properties

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(_anchorMin, v); }

// Anchored position and size delta keep their values, so the rectangle itself can move and change
// size.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  // A pending write must be converted with the old anchors.
  Sync();
  glm::vec2 oldSize = Size();
  _anchorMin = min;
  _anchorMax = max;
  Apply();
  GeometryChanged(Size() != oldSize);
}

void RectTransform::SetPivot(glm::vec2 v) {
  if (v == _pivot) return;
  Sync();
  _pivot = v;
  Apply();
  GeometryChanged(false);
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return _anchoredPosition;
}

// Children need no refresh: they are placed relative to this rectangle, whose size and pivot stay
// the same.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Sync();
  _anchoredPosition = v;
  Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v == _sizeDelta) return;
  Sync();
  _sizeDelta = v;
  Apply();
  GeometryChanged(true);
}

// The lower-left corner measured from the lower anchor. Anchored position 0, size delta -20 and
// pivot 0.5 give 10 here and -10 for the opposite corner.
glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

// Leaves the upper-right corner in place: raising the offset by 10 at pivot 0.5 takes 10 off the
// size delta and moves the anchored position by 5.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMin();
  glm::vec2 anchored = _anchoredPosition + offset * (glm::vec2(1.0f) - _pivot);
  SetSizeDelta(_sizeDelta - offset);
  SetAnchoredPosition(anchored);
}

// The counterpart, with the lower-left corner in place.
void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - OffsetMax();
  glm::vec2 anchored = _anchoredPosition + offset * _pivot;
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition(anchored);
}

// Climbs the chain of rectangle parents on each call; another kind of parent counts as size zero,
// which leaves the size delta alone.
glm::vec2 RectTransform::Size() const {
  glm::vec2 parentSize{0.0f};
  if (auto* rect = dynamic_cast<const RectTransform*>(Parent())) parentSize = rect->Size();
  return _sizeDelta + (_anchorMax - _anchorMin) * parentSize;
}

Rect RectTransform::GetRect() const {
  glm::vec2 size = Size();
  return {-_pivot * size, size};
}

Rect RectTransform::RectInParent() const {
  Sync();
  glm::vec2 size = Size();
  // Leaves out this element's own rotation and scale.
  return {XY(_localPosition) - _pivot * size, size};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  Sync();
  Rect r = GetRect();
  glm::mat4 m = LocalToWorldMatrix();
  glm::vec2 lo = r.min, hi = r.Max();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  // Clockwise from the lower left.
  return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

// The box around the corners' world x-y, larger than the rectangle itself when that is turned by,
// say, 45 degrees. No camera projection is applied.
Rect RectTransform::ScreenRect() const {
  auto corners = WorldCorners();
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (auto& c : corners) {
    lo = glm::min(lo, XY(c));
    hi = glm::max(hi, XY(c));
  }
  return Rect::FromMinMax(lo, hi);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  glm::vec2 parentSize{0.0f};
  if (auto* rect = dynamic_cast<const RectTransform*>(Parent())) parentSize = rect->Size();
  glm::vec2 delta = _sizeDelta;
  // Size() solved for the delta: 150 wanted under a parent 200 wide with anchors 0 to 1 gives -50.
  delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  glm::vec2 min = _anchorMin, max = _anchorMax;
  // Both anchors meet on the edge, so the size along this axis no longer follows the parent.
  min[axis] = anchor;
  max[axis] = anchor;
  SetAnchors(min, max);
  glm::vec2 delta = _sizeDelta;
  delta[axis] = size;
  SetSizeDelta(delta);
  glm::vec2 anchored = AnchoredPosition();
  // Inset 10, size 50 and pivot 0.5 give 35 from the left or bottom edge and -35 from the right or
  // top.
  anchored[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
  SetAnchoredPosition(anchored);
}

// ---------------------------------------------------------------- component cache

const UiComponents& RectTransform::Ui() const {
  // The version is shared by all objects, so a change on one refills each cache at its next use.
  // Callers holding the returned reference see it refilled in place, so lists should be copied
  // before running component code.
  uint64_t version = UiBehaviour::ComponentsVersion();
  if (_ui.version == version) return _ui;
  _ui = UiComponents{};
  _ui.version = version;
  for (auto& c : Object().Components()) {
    Component* comp = c.get();
    // Only screen components bump the version when made or destroyed: others are not cached.
    if (!dynamic_cast<UiBehaviour*>(comp)) continue;
    if (!_ui.graphic) _ui.graphic = dynamic_cast<Graphic*>(comp);
    if (!_ui.canvas) _ui.canvas = dynamic_cast<Canvas*>(comp);
    if (!_ui.group) _ui.group = dynamic_cast<CanvasGroup*>(comp);
    if (!_ui.mask) _ui.mask = dynamic_cast<RectMask2D*>(comp);
    // The component is kept beside the interface because callers ask it whether it is alive and
    // enabled.
    if (!_ui.layoutGroup && (_ui.layoutGroup = dynamic_cast<ILayoutGroup*>(comp))) _ui.layoutGroupComponent = comp;
    if (auto* e = dynamic_cast<ILayoutElement*>(comp)) _ui.layoutElements.push_back({comp, e});
    if (auto* l = dynamic_cast<ILayoutController*>(comp)) _ui.layoutControllers.push_back({comp, l});
  }
  return _ui;
}

}  // namespace engine::ui
