#pragma once
// A scroll view: content moved inside a viewport (the scroll view's own rectangle when none is
// set) by dragging and the mouse wheel, horizontally and/or vertically. With inertia the content
// glides on after a drag, its velocity decaying by the deceleration rate per second; Elastic
// lets it pass the edges and springs it back, Clamped keeps it within them. The normalized
// position is 0..1 per axis (0 left or bottom, 1 right or top). Setting the content's position
// directly (anchored or local) is kept: nothing overwrites it, except an Elastic spring back when
// it lies past an edge. Motion runs in the late frame, in unscaled time.
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace engine::ui {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* Viewport() const { return _viewport.Get(); }
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool value) { _horizontal = value; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool value) { _vertical = value; }
  MovementType GetMovementType() const { return _movementType; }
  void SetMovementType(MovementType type) { _movementType = type; }
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float value) { _elasticity = value; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool value) { _inertia = value; }
  float DecelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float value) { _decelerationRate = value; }
  float ScrollSensitivity() const { return _scrollSensitivity; }
  void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

  const glm::vec2& Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {0.0f, 0.0f}; }
  bool IsDragging() const { return _dragging; }

  glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(glm::vec2 value);
  float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

  UiEvent<ScrollRect, glm::vec2>& OnValueChanged() { return _onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  RectTransform& ViewRect() const;
  void UpdateBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  float _scrollSensitivity = 1.0f;
  UiEvent<ScrollRect, glm::vec2> _onValueChanged;

  glm::vec2 _velocity{0.0f};
  bool _dragging = false;
  bool _scrolling = false;
  glm::vec2 _pointerStartLocalCursor{0.0f};
  glm::vec2 _contentStartPosition{0.0f};
  mutable Rect _viewBounds;
  mutable Rect _contentBounds;
  glm::vec2 _prevPosition{0.0f};
  Rect _prevViewBounds;
  Rect _prevContentBounds;
};

}  // namespace engine::ui
