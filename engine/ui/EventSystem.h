#pragma once
// Dispatches pointer events to screen elements. Each queued pointer event (PointerFeed.h) is hit
// tested against the canvases (Raycaster.h) and sent up the hierarchy from the topmost target:
//   down  -> IPointerDownHandler (that object takes the press; without one, the click handler
//            above does), IInitializePotentialDragHandler on the drag handler above;
//   move  -> once pressed and moved past the drag threshold, IBeginDragHandler then IDragHandler
//            on the drag handler; when that is not the pressed object, the press ends there
//            (pointer up, no click: a drag in a scroll view cancels the button under it);
//   up    -> IPointerUpHandler on the pressed object, IPointerClickHandler when released over
//            the same object, then IEndDragHandler if dragging;
//   wheel -> IScrollHandler.
// A press selects the selectable under it (or clears the selection). Typed text (TextInputFeed.h)
// then goes to the selected input field while it is focused. One event system is the
// current one: the last enabled. Exceptions in handlers are logged and do not stop the frame.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/PointerFeed.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

class EventSystem : public UiBehaviour {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem& other);
  ~EventSystem() override;

  // The enabled event system, or null.
  static EventSystem* Current();

  SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
  void SetSelectedGameObject(SceneObject* object);
  int PixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels; }

  // Every target under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
  // Whether the point is over a raycast target of a screen-space canvas; world-space canvases
  // (labels over scene objects) are not screen elements and never block a touch on the scene.
  bool IsPointerOverGameObject(glm::vec2 screenPosition) const;
  // Whether the last known position of a pointer (or of any, without an id) is over one.
  bool IsPointerOverGameObject(int pointerId) const;
  bool IsPointerOverGameObject() const;

  // Handles the queued pointer events, then typed text; the frame calls it in its input phase.
  void Process();
  // The queued pointer events only: the input module hands each device event over this way,
  // right after the input actions took it.
  void ProcessPointers();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Pointer {
    int id = 0;
    bool pressed = false;
    bool known = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    PointerButton button = PointerButton::Left;
    Ref<SceneObject> press;
    Ref<SceneObject> rawPress;
    Ref<SceneObject> drag;
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pressRaycast;
  };

  Pointer& PointerFor(int id);
  PointerEventData DataFor(const Pointer& p, glm::vec2 position) const;
  void HandleDown(const PointerInput::Event& e);
  void HandleMove(const PointerInput::Event& e);
  void HandleUp(const PointerInput::Event& e);
  void HandleScroll(const PointerInput::Event& e);
  void ProcessText();
  void ProcessDrag(Pointer& p, PointerEventData& data);

  Ref<SceneObject> _selected;
  std::vector<Pointer> _pointers;
  int _dragThreshold = 10;
  SystemHandle _system;
};

}  // namespace engine::ui
