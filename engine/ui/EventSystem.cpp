/*
 * Turns queued pointer and text input into handler calls on scene objects. For each pointer the
 * state that must last between events (press, drag target, last position) is kept in a list. Down,
 * move, up and scroll events read and change that state, then build the data the handlers receive.
 * Handlers run arbitrary code that can change the list, the selection or this object's life, so
 * references are looked up again and liveness is tested after calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/TextInputFeed.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Each engine's own (one of its systems).
struct Enabled {
  // Kept in the order of enabling: the last entry is the current system.
  std::vector<EventSystem*> systems;
};
std::vector<EventSystem*>& EnabledSystems() {
  static Enabled detached;
  return CurrentSystemOr(detached).systems;
}

template <class H>
bool HasHandler(const SceneObject& o) {
  for (auto& c : o.Components())
    if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
  // The search begins at the start object itself, and a null start gives null, so a press on empty
  // space needs no special case.
  for (SceneObject* o = start; o; o = o->Parent())
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

// Calls every enabled handler of the kind on the object; a throwing handler is logged.
template <class H, class F>
bool Execute(SceneObject* target, F&& call) {
  if (!target) return false;
  Ref<SceneObject> alive(target);
  bool any = false;
  auto& components = target->Components();
  // Indexes instead of holding iterators, because a handler may add components to the object while
  // the loop runs.
  for (std::size_t i = 0; i < components.size() && alive; ++i) {
    Component* c = components[i].get();
    auto* handler = dynamic_cast<H*>(c);
    if (!handler || !c->IsActiveAndEnabled()) continue;
    // Set before the call, so a handler that throws still counts as having been found.
    any = true;
    try {
      call(*handler);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("pointer event handler on '{}' failed: {}", target->Name(), e.what()));
    }
  }
  return any;
}

template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* start, F&& call) {
  SceneObject* target = GetEventHandler<H>(start);
  if (target) Execute<H>(target, std::forward<F>(call));
  return target;
}

RaycastResult Top(glm::vec2 position) {
  auto hits = Raycaster::RaycastAll(position);
  // A miss gives a result whose object is null, which the handler searches accept.
  return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace

// Copies the threshold alone. Selection, pointers and the frame registration belong to one
// instance; a copy gets its own when enabled.
EventSystem::EventSystem(const EventSystem& other) : UiBehaviour(other), _dragThreshold(other._dragThreshold) {}

EventSystem::~EventSystem() { std::erase(EnabledSystems(), this); }

EventSystem* EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().back(); }

void EventSystem::OnEnabled() {
  // Erasing first keeps a system from being listed twice and moves it to the end, making it
  // current.
  std::erase(EnabledSystems(), this);
  EnabledSystems().push_back(this);
  // Enabled systems all register, but only the current one processes. With A then B enabled, B
  // works; once B is disabled, A takes over.
  _system = Engine::Current().AddSystem(FramePhase::Input, [this] {
    if (Current() == this) Process();
  });
}

void EventSystem::OnDisabled() {
  std::erase(EnabledSystems(), this);
  _system.Reset();
  // Held presses are forgotten without pointer up or end drag calls.
  _pointers.clear();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  SceneObject* old = _selected.Get();
  if (old == object) return;
  // Stored before the handlers run, so they see the new selection, and a nested call with the same
  // object returns at once.
  _selected = object;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 position) const { return Raycaster::RaycastAll(position); }

bool EventSystem::IsPointerOverGameObject(glm::vec2 position) const { return Raycaster::AnyScreenHit(position); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& p : _pointers)
    if (p.id == pointerId && p.known) return Raycaster::AnyScreenHit(p.position);
  return false;
}

bool EventSystem::IsPointerOverGameObject() const {
  for (auto& p : _pointers)
    if (p.known && Raycaster::AnyScreenHit(p.position)) return true;
  return false;
}

// Adding or erasing a pointer can invalidate the returned reference, so fetch it again after
// running handlers.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& p : _pointers)
    if (p.id == id) return p;
  Pointer p;
  p.id = id;
  _pointers.push_back(p);
  return _pointers.back();
}

PointerEventData EventSystem::DataFor(const Pointer& p, glm::vec2 position) const {
  PointerEventData d;
  d.pointerId = p.id;
  d.button = p.button;
  d.position = position;
  // Measured from the stored position, so callers wanting movement must call this before updating
  // it: stored (10, 10) and event (14, 13) give (4, 3).
  d.delta = position - p.position;
  d.pressPosition = p.pressPosition;
  d.pointerPressRaycast = p.pressRaycast;
  d.pointerPress = p.press.Get();
  d.rawPointerPress = p.rawPress.Get();
  d.pointerDrag = p.drag.Get();
  d.dragging = p.dragging;
  d.eligibleForClick = p.eligibleForClick;
  d.clickCount = p.pressed ? 1 : 0;
  return d;
}

void EventSystem::Process() {
  // Pointers go first, so a click that focuses a field lets it receive text handled in the same
  // call.
  ProcessPointers();
  if (IsAlive()) ProcessText();
}

void EventSystem::ProcessPointers() {
  auto events = PointerInput::Take();
  for (auto& e : events) {
    switch (e.kind) {
      case PointerInput::Event::Kind::Down: HandleDown(e); break;
      case PointerInput::Event::Kind::Move: HandleMove(e); break;
      case PointerInput::Event::Kind::Up: HandleUp(e); break;
      case PointerInput::Event::Kind::Scroll: HandleScroll(e); break;
    }
    if (!IsAlive()) return;
  }
}

void EventSystem::ProcessText() {
  auto events = TextInputFeed::Take();
  for (auto& e : events) {
    // Read again for each event, since handling the previous one may have moved the selection.
    // Text without a focused field is dropped.
    SceneObject* selected = _selected.Get();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused()) continue;
    switch (e.kind) {
      case TextInputFeed::Event::Kind::Text: field->AppendText(e.text); break;
      case TextInputFeed::Event::Kind::Backspace: field->DeleteBackward(); break;
      case TextInputFeed::Event::Kind::Submit: field->DeactivateInputField(); break;
    }
    if (!IsAlive()) return;
  }
}

void EventSystem::HandleDown(const PointerInput::Event& e) {
  {
    Pointer& p = PointerFor(e.pointerId);
    // A press that never saw its release ends first.
    if (p.pressed) HandleUp({PointerInput::Event::Kind::Up, e.pointerId, p.position, {}, p.button});
  }
  Pointer& p = PointerFor(e.pointerId);
  RaycastResult top = Top(e.position);
  SceneObject* current = top.object;
  p.known = true;
  p.button = e.button;
  p.pressed = true;
  p.eligibleForClick = true;
  p.dragging = false;
  p.pressPosition = e.position;
  p.pressRaycast = top;
  p.rawPress = current;
  p.press = nullptr;
  p.drag = nullptr;
  PointerEventData data = DataFor(p, e.position);
  // A new pointer is stored at (0, 0), so a first touch at (300, 200) would otherwise report that
  // as movement.
  data.delta = {0.0f, 0.0f};
  data.pointerCurrentRaycast = top;
  p.position = e.position;

  // Only clears the old selection, and does so before the down handlers, so one they make
  // survives. Pressing a child of the selected object keeps it.
  if (GetEventHandler<ISelectHandler>(current) != _selected.Get()) SetSelectedGameObject(nullptr);
  SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);
  Pointer& q = PointerFor(e.pointerId);
  q.press = pressed;
  q.drag = GetEventHandler<IDragHandler>(current);
  if (SceneObject* drag = q.drag.Get()) {
    // Built again because the first data predates the press and drag targets.
    data = DataFor(q, e.position);
    data.delta = {0.0f, 0.0f};
    data.pointerCurrentRaycast = top;
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

void EventSystem::HandleMove(const PointerInput::Event& e) {
  Pointer& p = PointerFor(e.pointerId);
  p.known = true;
  if (!p.pressed) {
    p.position = e.position;
    return;
  }
  PointerEventData data = DataFor(p, e.position);
  data.pointerCurrentRaycast = Top(e.position);
  // Must precede the drag step, which measures the threshold from this position.
  p.position = e.position;
  ProcessDrag(p, data);
}

void EventSystem::ProcessDrag(Pointer& p, PointerEventData& data) {
  SceneObject* drag = p.drag.Get();
  if (!drag) return;
  int id = p.id;
  // Distance is taken from the press point, not the last move: with threshold 10, (100, 100) to
  // (106, 108) is exactly 10 and starts a drag.
  if (!p.dragging && glm::distance(p.pressPosition, p.position) >= static_cast<float>(_dragThreshold)) {
    p.dragging = true;
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  Pointer& q = PointerFor(id);
  if (!q.dragging) return;
  if (q.press.Get() != drag) {
    // The drag belongs to another object: the press ends without a click.
    SceneObject* press = q.press.Get();
    // Cleared before the call, so the later release sends this object neither a second pointer up
    // nor a click.
    q.eligibleForClick = false;
    q.press = nullptr;
    q.rawPress = nullptr;
    data.eligibleForClick = false;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.pointerPress = nullptr;
  }
  if ((drag = PointerFor(id).drag.Get())) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleUp(const PointerInput::Event& e) {
  {
    Pointer& p = PointerFor(e.pointerId);
    // Delivers the final movement first, so a release far from the last position can still start
    // or advance a drag.
    if (p.pressed && e.position != p.position) HandleMove({PointerInput::Event::Kind::Move, e.pointerId, e.position, {}, e.button});
  }
  Pointer& p = PointerFor(e.pointerId);
  p.known = true;
  // Another mouse button's release leaves this press alone.
  if (!p.pressed || e.button != p.button) {
    p.position = e.position;
    return;
  }
  RaycastResult top = Top(e.position);
  PointerEventData data = DataFor(p, e.position);
  data.pointerCurrentRaycast = top;
  p.position = e.position;
  SceneObject* press = p.press.Get();
  SceneObject* drag = p.dragging ? p.drag.Get() : nullptr;
  // The nearest click handler under the release must be the very object that took the press. If a
  // child took it through a down handler and only its parent handles clicks, neither is clicked.
  bool click = press && p.eligibleForClick && GetEventHandler<IPointerClickHandler>(top.object) == press;
  int id = p.id;
  // The state is reset before any handler runs, so nested event handling finds this press
  // finished; the locals above keep the targets.
  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.press = nullptr;
  p.rawPress = nullptr;
  p.drag = nullptr;

  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (click) Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (drag) {
    data.dragging = false;
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  // A finger that left the screen is gone; the mouse stays where it is.
  if (id != PointerInput::kMouseId) std::erase_if(_pointers, [&](const Pointer& q) { return q.id == id; });
}

void EventSystem::HandleScroll(const PointerInput::Event& e) {
  Pointer& p = PointerFor(e.pointerId);
  p.known = true;
  p.position = e.position;
  RaycastResult top = Top(e.position);
  PointerEventData data = DataFor(p, e.position);
  data.delta = {0.0f, 0.0f};
  data.scrollDelta = e.delta;
  data.pointerCurrentRaycast = top;
  // Searching upwards lets a wheel turn over a child reach a scroll handler on its parent.
  ExecuteHierarchy<IScrollHandler>(top.object, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine::ui
