#pragma once
// What the event system tells a handler, and the handler interfaces. A handler is any enabled
// component on the object an event goes to; an event goes to the first object, from the one
// under the pointer up through its parents, that has a handler of its kind.
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Graphic;
class Canvas;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas that orders it (root or overriding)
  glm::vec2 screenPosition{0.0f};
  glm::vec3 worldPosition{0.0f};
  float distance = 0.0f;  // along the ray (world-space canvases)
  int sortingOrder = 0;
  int depth = 0;  // drawing order within the frame's walk; later is on top
};

// The objects are valid for the duration of the call.
struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};  // wheel: y > 0 away from the user
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  SceneObject* pointerPress = nullptr;  // the object that took the press
  SceneObject* rawPointerPress = nullptr;  // the object under the pointer at the press
  SceneObject* pointerDrag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Released over the object that took the press, without a drag that another object handled.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
