/*
 * Registers enabled colliders with the shared UI runtime and tests two of them for overlap.
 * WorldQuad turns the chosen rectangle into world corners, and Overlaps looks for an axis that
 * separates two such quads.
 */
#include "engine/ui/RectCollider2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

#include <algorithm>

namespace engine::ui {

// The runtime is not copied: the copy registers through its own OnEnabled.
RectCollider2D::RectCollider2D(const RectCollider2D& other)
    : UiBehaviour(other), _useRectSize(other._useRectSize), _size(other._size), _offset(other._offset) {}

RectCollider2D::~RectCollider2D() {
  // Still set only if OnDisabled has not run since the last enable.
  if (_runtime) _runtime->Remove(*this);
}

void RectCollider2D::OnEnabled() {
  _runtime = UiRuntime::Acquire();
  _runtime->Add(*this);
}

void RectCollider2D::OnDisabled() {
  if (_runtime) _runtime->Remove(*this);
  _runtime.reset();
}

std::array<glm::vec2, 4> RectCollider2D::WorldQuad() const {
  glm::vec2 lo, hi;
  auto* rect = RectTransform::Of(Object());
  if (_useRectSize && rect) {
    Rect r = rect->GetRect();
    lo = r.min;
    hi = r.Max();
  } else {
    // A size of its own is centred on the element's origin: 100 spans -50 to 50 before the offset.
    lo = -_size * 0.5f;
    hi = _size * 0.5f;
  }
  lo += _offset;
  hi += _offset;
  if (rect) rect->Sync();
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  auto at = [&](float x, float y) {
    glm::vec4 w = m * glm::vec4(x, y, 0.0f, 1.0f);
    return glm::vec2(w.x, w.y);
  };
  return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

namespace {
// Separating axes of two convex quads: the edge normals of each.
bool Separated(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b, const std::array<glm::vec2, 4>& axesFrom) {
  // Two adjacent edges suffice, as opposite sides of a transformed rectangle are parallel.
  for (int i = 0; i < 2; ++i) {
    glm::vec2 edge = axesFrom[i + 1] - axesFrom[i];
    glm::vec2 axis{-edge.y, edge.x};
    // A zero axis would project everything to 0 and report a separation.
    if (axis == glm::vec2(0.0f)) continue;
    float aMin = glm::dot(axis, a[0]), aMax = aMin, bMin = glm::dot(axis, b[0]), bMax = bMin;
    for (int k = 1; k < 4; ++k) {
      float pa = glm::dot(axis, a[k]), pb = glm::dot(axis, b[k]);
      aMin = std::min(aMin, pa);
      aMax = std::max(aMax, pa);
      bMin = std::min(bMin, pb);
      bMax = std::max(bMax, pb);
    }
    // Spans 0 to 10 and 10 to 20 count as apart.
    if (aMax <= bMin || bMax <= aMin) return true;
  }
  return false;
}
}  // namespace

bool RectCollider2D::Overlaps(const RectCollider2D& other) const {
  auto a = WorldQuad();
  auto b = other.WorldQuad();
  return !Separated(a, b, a) && !Separated(a, b, b);
}

}  // namespace engine::ui
