#pragma once
// 2D contact sensing between screen elements. A collider is a rectangle in the x-y plane of
// world space (screen pixels under a screen-space canvas): its element's rectangle, or a size of
// its own, moved by an offset, turned and scaled with the element. Every frame, at the start of
// the render phase (after tweens), overlapping pairs are compared with the frame before: a new
// pair calls OnTriggerEnter2D and a pair that separated calls OnTriggerExit2D on the enabled
// handlers of both objects, each given the other collider. Rectangles that only share an edge
// do not touch. A collider that is disabled, deactivated or destroyed leaves its contacts
// without an exit call.
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine::ui {

class RectCollider2D;
class UiRuntime;

class ITrigger2DHandler {
 public:
  virtual ~ITrigger2DHandler() = default;
  virtual void OnTriggerEnter2D(RectCollider2D& /*other*/) {}
  virtual void OnTriggerExit2D(RectCollider2D& /*other*/) {}
};

class RectCollider2D : public UiBehaviour {
 public:
  RectCollider2D() = default;
  RectCollider2D(const RectCollider2D& other);
  ~RectCollider2D() override;

  // On by default: the collider follows the element's rectangle.
  bool UsesRectSize() const { return _useRectSize; }
  void SetUseRectSize(bool value) { _useRectSize = value; }
  const glm::vec2& Size() const { return _size; }
  // A size of its own (turns following the rectangle off).
  void SetSize(glm::vec2 size) {
    _size = size;
    _useRectSize = false;
  }
  const glm::vec2& Offset() const { return _offset; }
  void SetOffset(glm::vec2 offset) { _offset = offset; }

  // The corners in world x-y, counter-clockwise from the lower left.
  std::array<glm::vec2, 4> WorldQuad() const;
  bool Overlaps(const RectCollider2D& other) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool _useRectSize = true;
  glm::vec2 _size{100.0f};
  glm::vec2 _offset{0.0f};
  std::shared_ptr<UiRuntime> _runtime;
};

}  // namespace engine::ui
