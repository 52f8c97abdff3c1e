/*
 * Turns drags, wheel steps and leftover velocity into changes of the content's anchored position.
 * The drag, wheel and late-frame paths measure view and content in the viewport's space with
 * UpdateBounds, ask CalculateOffset how far a move would uncover an edge, and write the result
 * through SetContentAnchoredPosition. These steps share the cached bounds, so the bounds must
 * match the content's current position before an offset is asked for. OnLateFrame also measures
 * the velocity of a running drag, which drives the glide after release, and reports changes to
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/math/SmoothDamp.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Raycaster.h"

#include <cmath>
#include <limits>

namespace engine::ui {
namespace {
// Damps a pull past the edge: the result keeps the pull's sign and approaches the view size
// without reaching it. With a view of 100, a pull of 100 gives (1 - 1/1.55) x 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

// Velocity, drag state and the remembered bounds are left out, so a copy starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UiBehaviour(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movementType(other._movementType),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _decelerationRate(other._decelerationRate),
      _scrollSensitivity(other._scrollSensitivity),
      _onValueChanged(other._onValueChanged) {}

// Without a viewport, Ensure may swap a rectangle transform into this object, even though the
// method is const.
RectTransform& ScrollRect::ViewRect() const {
  if (auto* v = _viewport.Get()) return *v;
  return RectTransform::Ensure(Object());
}

void ScrollRect::UpdateBounds() const {
  RectTransform& view = ViewRect();
  _viewBounds = view.GetRect();
  RectTransform* content = _content.Get();
  if (!content) {
    _contentBounds = {};
    return;
  }
  // The content's corners in the viewport's space.
  view.Sync();
  content->Sync();
  // Read after both Syncs, since a reparent that kept local values leaves the local position stale
  // until then. Rotation and scale are in the matrix, so the bounds are the box around the four
  // transformed corners.
  glm::mat4 toView = glm::inverse(view.LocalToWorldMatrix()) * content->LocalToWorldMatrix();
  Rect r = content->GetRect();
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (glm::vec2 c : {r.min, glm::vec2(r.min.x, r.Max().y), r.Max(), glm::vec2(r.Max().x, r.min.y)}) {
    glm::vec4 p = toView * glm::vec4(c, 0.0f, 1.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  glm::vec2 size = hi - lo;
  glm::vec2 center = (lo + hi) * 0.5f;
  // Content smaller than the view behaves as if it filled the view, from its pivot.
  glm::vec2 excess = _viewBounds.size - size;
  glm::vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.0f) {
      // The centre shifts so that the pivot's side stays put. View 200 high, content 120, pivot y
      // 1: the excess is 80, the centre drops by 40 and the top edge remains where it was.
      center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
      size[axis] = _viewBounds.size[axis];
    }
  }
  _contentBounds = {center - size * 0.5f, size};
}

// Returns the correction to add to a move so that no gap shows between content and view edge. View
// 0..100, content 0..300, delta +20: the left edge would lie at 20, so the offset is -20.
// UpdateBounds has widened the content to at least the view, so only one side per axis can show a
// gap; the 0.001 tolerance ignores rounding.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (_movementType == MovementType::Unrestricted) return offset;
  glm::vec2 min = _contentBounds.min, max = _contentBounds.Max();
  glm::vec2 viewMin = _viewBounds.min, viewMax = _viewBounds.Max();
  if (_horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = viewMax.x - max.x, minOffset = viewMin.x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (_vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = viewMax.y - max.y, minOffset = viewMin.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// An axis that is switched off keeps its current value. The bounds are refreshed after a move so
// that a following CalculateOffset starts from the new position.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = _content.Get();
  if (!content) return;
  glm::vec2 current = content->AnchoredPosition();
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// The hidden length below or left of the view, as a share of all that is hidden. View 0..100 and
// content -50..250 give 50 / 200 = 0.25.
float ScrollRect::NormalizedOnAxis(int axis) const {
  UpdateBounds();
  float content = _contentBounds.size[axis], view = _viewBounds.size[axis];
  // Nothing is hidden here, so the division below would be by zero or nearly so.
  if (content <= view || Approximately(content, view)) return _viewBounds.min[axis] > _contentBounds.min[axis] ? 1.0f : 0.0f;
  return (_viewBounds.min[axis] - _contentBounds.min[axis]) / (content - view);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = _content.Get();
  if (!content) return;
  // Pending layouts can still change the content's size, which the hidden length depends on.
  if (LayoutRebuilder::HasDirty()) LayoutRebuilder::RebuildDirty();
  UpdateBounds();
  float hidden = _contentBounds.size[axis] - _viewBounds.size[axis];
  // The reverse of NormalizedOnAxis: with view 0..100, content size 300 and value 0.25, the
  // content's lower edge belongs at -50. The value is not clamped, and the write below also moves
  // an axis that is switched off for scrolling.
  float contentMin = _viewBounds.min[axis] - value * hidden;
  glm::vec2 anchored = content->AnchoredPosition();
  float target = anchored[axis] + contentMin - _contentBounds.min[axis];
  if (std::abs(anchored[axis] - target) > 0.01f) {
    anchored[axis] = target;
    content->SetAnchoredPosition(anchored);
    _velocity[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedOnAxis(value.x, 0);
  SetNormalizedOnAxis(value.y, 1);
}

// Dropping the velocity here rather than in OnBeginDrag stops a glide even when no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) _velocity = {0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !_content) return;
  UpdateBounds();
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(ViewRect(), data.position, local)) return;
  // OnDrag works from these two start points, so they are stored together and only once the
  // pointer could be mapped.
  _pointerStartLocalCursor = local;
  _contentStartPosition = _content->AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || data.button != PointerButton::Left || !_content) return;
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(ViewRect(), data.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so edge corrections do not add
  // up over successive events.
  glm::vec2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
  glm::vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
  position += offset;
  if (_movementType == MovementType::Elastic) {
    // The offset has just put the content back at the edge; this lets a damped part of the pull
    // through again. An offset of -100 in a view of 100 ends about 35.5 past the edge.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.size.x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.size.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!_content || !IsActiveAndEnabled()) return;
  UpdateBounds();
  glm::vec2 delta = data.scrollDelta;
  // The wheel turns away from the user to see what is above: the content moves down.
  delta.y *= -1.0f;
  // With one axis in use, the stronger wheel direction drives it: (5, -1) on a vertical view
  // scrolls by 5.
  if (_vertical && !_horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (_horizontal && !_vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  if (_dragging) _scrolling = true;
  glm::vec2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
  // Only Clamped is held at the edge here; an Elastic overshoot is sprung back in OnLateFrame.
  if (_movementType == MovementType::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnDisabled() {
  _dragging = false;
  _scrolling = false;
  _velocity = {0.0f, 0.0f};
}

void ScrollRect::OnLateFrame() {
  RectTransform* content = _content.Get();
  if (!content) return;
  if (LayoutRebuilder::HasDirty()) LayoutRebuilder::RebuildDirty();
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  glm::vec2 offset = CalculateOffset({0.0f, 0.0f});
  // A zero time step skips all motion and keeps the velocity measurement from dividing by zero.
  if (dt > 0.0f) {
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
      glm::vec2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        // The spring takes precedence over inertia on an axis past its edge, while the other axis
        // may still glide.
        if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
          float speed = _velocity[axis];
          float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
          position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
          if (std::abs(speed) < 1.0f) speed = 0.0f;
          _velocity[axis] = speed;
        } else if (_inertia) {
          // Raising the rate to the elapsed time makes the decay independent of the frame rate: at
          // 0.135, a speed of 1000 falls to 135 after one second, in however many frames.
          _velocity[axis] *= std::pow(_decelerationRate, dt);
          if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
          position[axis] += _velocity[axis] * dt;
        } else {
          _velocity[axis] = 0.0f;
        }
      }
      if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia) {
      // Must run before _prevPosition is updated below, or the measured movement would be zero.
      // Blending by dt x 10, at most 1, smooths out uneven pointer movement; a step of 0.02 takes
      // in a fifth of the new value.
      glm::vec2 newVelocity = (content->AnchoredPosition() - _prevPosition) / dt;
      _velocity = glm::mix(_velocity, newVelocity, std::min(dt * 10.0f, 1.0f));
    }
  }
  glm::vec2 now = content->AnchoredPosition();
  // Bounds are compared too, because a resize changes the normalized position without moving the
  // content. The new values are stored before the event, so a move made by a listener is noticed
  // in the next late frame.
  if (_viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || now != _prevPosition) {
    _prevPosition = now;
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _onValueChanged.Invoke(NormalizedPosition());
  }
  _scrolling = false;
}

}  // namespace engine::ui
