/*
 * Turns queued device calls into device state, then into action callbacks and screen events. The
 * static Devices calls only append to the queue of the current InputSystem; nothing changes until
 * Update takes the queue in the input phase. For each event Update runs Apply, Dispatch and
 * ToScreens in that order, so state is written before anyone reads it. Assets reach the state
 * through Read and Touched, and are held as a raw pointer beside a weak flag that tells whether
 * the pointer may still be used.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputActionAsset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerFeed.h"

#include <algorithm>
#include <stdexcept>

namespace engine::input {

namespace {
// Where input waits while no engine runs: the next engine takes in its events and assets.
InputSystem& Lobby() {
  // Has no engine and so no Update: its events only pile up until an InputSystem constructed with
  // an engine swaps them out.
  static InputSystem lobby;
  return lobby;
}
}  // namespace

// One per engine, so two engines share no device, event or asset.
InputSystem::InputSystem(Engine& engine)
    : _engine(&engine), _system(engine.AddSystem(FramePhase::Input, [this] { Update(); })) {
  // Swapping with this object's still empty lists moves events and assets over and leaves the
  // lobby empty, so nothing is handled twice.
  InputSystem& lobby = Lobby();
  _queue.swap(lobby._queue);
  _assets.swap(lobby._assets);
  lobby.Reset();
}

// Assets that outlive the engine wait for the next one; the devices go back to rest.
InputSystem::~InputSystem() {
  // The lobby has no engine and stops here; otherwise it would push entries into its own list
  // while being destroyed.
  if (!_engine) return;
  auto& lobby = Lobby()._assets;
  for (auto& entry : _assets)
    if (!entry.second.expired()) lobby.push_back(std::move(entry));
}

InputSystem& InputSystem::Instance() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->System<InputSystem>() : Lobby();
}

void InputSystem::Queue(DeviceEvent event) { _queue.push_back(std::move(event)); }

// After the actions: the screens take the event at once, from the device state it left.
void InputSystem::ToScreens(const DeviceEvent& e) {
  using Kind = DeviceEvent::Kind;
  using ui::PointerInput;
  // Keys have no place on screen, and their event carries only default pointer fields.
  if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) return;
  int id = e.device == PointerDevice::Touchscreen ? 0 : PointerInput::kMouseId;
  auto button = e.button == MouseButton::Left    ? ui::PointerButton::Left
                : e.button == MouseButton::Right ? ui::PointerButton::Right
                                                 : ui::PointerButton::Middle;
  // A scroll event carries the wheel movement in its position field, so the place comes from the
  // stored mouse position.
  if (e.kind == Kind::Scroll) PointerInput::Scroll(_mouse.position, e.position);
  else if (e.kind == Kind::Press) PointerInput::Down(id, e.position, button);
  else if (e.kind == Kind::Move) PointerInput::Move(id, e.position);
  else PointerInput::Up(id, e.position, button);
  if (auto* screens = ui::EventSystem::Current()) screens->ProcessPointers();
}

void InputSystem::Register(InputActionAsset& asset, std::weak_ptr<bool> alive) {
  _assets.emplace_back(&asset, std::move(alive));
}

void InputSystem::Unregister(InputActionAsset& asset) {
  // Matches by address, so an asset registered more than once loses all its entries.
  std::erase_if(_assets, [&](const auto& entry) { return entry.first == &asset; });
}

// Leaves the registered assets alone: only device state and waiting events go.
void InputSystem::Reset() {
  _touch = {};
  _mouse = {};
  _keys.clear();
  _last.reset();
  _queue.clear();
}

// Without an engine there is no clock, and the time reads 0.
double InputSystem::Now() const { return _engine ? _engine->Time().unscaledTime : 0.0; }

bool InputSystem::IsPressed(PointerDevice device, MouseButton button) const {
  const Pointing& p = State(device);
  // A touch has a single press state, so the button argument is ignored for the touchscreen.
  if (device == PointerDevice::Touchscreen || button == MouseButton::Left) return p.press > 0.0f;
  return (button == MouseButton::Right ? p.right : p.middle) > 0.0f;
}

InputValue InputSystem::Read(const ControlRef& c) const {
  if (c.device == DeviceKind::Keyboard) return InputValue::Float(_keys.count(c.key) ? 1.0f : 0.0f);
  // Until some pointing device has acted, Pointer has nothing to follow and reads as at rest, in
  // the shape the control would have.
  if (c.device == DeviceKind::Pointer && !_last) return c.IsVector() ? InputValue::Vector({}) : InputValue::Float(0.0f);
  const Pointing& p = c.device == DeviceKind::Pointer        ? State(*_last)
                      : c.device == DeviceKind::Touchscreen ? _touch
                                                            : _mouse;
  // Component -1 gives the whole vector, 0 its x and 1 its y: a delta of (3, 4) read with
  // component 1 gives the float 4.
  auto vector = [&](glm::vec2 v) { return c.component < 0 ? InputValue::Vector(v) : InputValue::Float(v[c.component]); };
  switch (c.control) {
    case ControlKind::Press: return InputValue::Float(p.press);
    case ControlKind::RightButton: return InputValue::Float(p.right);
    case ControlKind::MiddleButton: return InputValue::Float(p.middle);
    case ControlKind::Position: return vector(p.position);
    case ControlKind::Delta: return vector(p.delta);
    case ControlKind::Scroll: return vector(p.scroll);
    case ControlKind::Key: break;
  }
  return InputValue::Float(0.0f);
}

// Needed because comparing values can miss a movement: a move by 5 in one frame and by 5 in the
// next leaves the delta at 5 both times. Only deltas and scrolls are tracked this way; other
// controls give false.
bool InputSystem::Touched(const ControlRef& c) const {
  if (c.device == DeviceKind::Keyboard || (c.device == DeviceKind::Pointer && !_last)) return false;
  const Pointing& p = c.device == DeviceKind::Pointer        ? State(*_last)
                      : c.device == DeviceKind::Touchscreen ? _touch
                                                            : _mouse;
  return c.control == ControlKind::Delta ? p.deltaTouched : c.control == ControlKind::Scroll && p.scrollTouched;
}

void InputSystem::Apply(const DeviceEvent& e) {
  using Kind = DeviceEvent::Kind;
  if (e.kind == Kind::KeyDown) {
    // Keys form a set, so a repeated KeyDown changes nothing, and neither does a KeyUp for a key
    // that is not down.
    _keys.insert(e.key);
    return;
  }
  if (e.kind == Kind::KeyUp) {
    _keys.erase(e.key);
    return;
  }
  Pointing& p = State(e.device);
  // Set before the scroll branch, so turning the wheel also makes the mouse the device Pointer
  // follows.
  _last = e.device;
  if (e.kind == Kind::Scroll) {
    // The first scroll of a frame replaces the value left from the frame before; later ones add to
    // it.
    p.scroll = p.scrollFresh ? p.scroll + e.position : e.position;
    p.scrollFresh = p.scrollTouched = true;
    return;
  }
  // A new touch lands without moving; everything else that changes place moves.
  bool lands = e.kind == Kind::Press && e.device == PointerDevice::Touchscreen;
  // Must be taken before the position is overwritten.
  glm::vec2 movement = e.position - p.position;
  p.position = e.position;
  if (!lands && movement != glm::vec2(0.0f)) {
    // Moving x from 10 to 13 and then to 15 within one frame gives a delta of 3, then 5. A move to
    // 16 in the next frame gives 1, not 6, because deltaFresh was cleared in between.
    p.delta = p.deltaFresh ? p.delta + movement : movement;
    p.deltaFresh = p.deltaTouched = true;
  }
  if (e.kind == Kind::Move) return;
  float value = e.kind == Kind::Press ? 1.0f : 0.0f;
  if (e.device == PointerDevice::Touchscreen || e.button == MouseButton::Left) p.press = value;
  else if (e.button == MouseButton::Right) p.right = value;
  else p.middle = value;
}

// Every action takes the event's values first, so a callback reads the others at that event too.
void InputSystem::Dispatch() {
  // The loops walk a copy, since Register and Unregister change _assets. An asset registered by a
  // callback therefore first takes part in the next Dispatch.
  auto assets = _assets;  // callbacks may make or destroy assets
  for (auto& [asset, weak] : assets) {
    auto alive = weak.lock();
    if (alive && *alive) asset->Latch();
  }
  for (auto& [asset, weak] : assets) {
    // Locked and checked again, because a callback of an earlier asset may have destroyed this one
    // since the first loop. The local shared_ptr keeps the flag readable for the whole of
    // DispatchChanges.
    auto alive = weak.lock();
    if (alive && *alive) asset->DispatchChanges(alive);
  }
}

void InputSystem::TickHolds() {
  auto assets = _assets;
  for (auto& [asset, weak] : assets) {
    auto alive = weak.lock();
    if (alive && *alive) asset->TickHolds(alive);
  }
}

void InputSystem::Update() {
  // Only the marks are cleared; the old delta and scroll stay until a new movement replaces them
  // or the settling step below zeroes them.
  for (Pointing* p : {&_touch, &_mouse}) p->deltaFresh = p->scrollFresh = false;
  std::vector<DeviceEvent> events;
  // Events queued by a callback land in the emptied _queue and wait for the next frame, so the
  // loop below never walks a vector that grows.
  events.swap(_queue);
  for (const auto& e : events) {
    Apply(e);
    Dispatch();
    // Touched describes one event only. Left set, it would make the next event, even a key press,
    // report the same movement again.
    for (Pointing* p : {&_touch, &_mouse}) p->deltaTouched = p->scrollTouched = false;
    ToScreens(e);
  }
  // A delta that did not move this frame returns to 0, and says so once.
  bool settled = false;
  // With a movement of 5 in one frame and none after, the delta still reads 5 at the end of that
  // frame, drops to 0 in the next with one Dispatch, and causes none in the third.
  for (Pointing* p : {&_touch, &_mouse}) {
    if (!p->deltaFresh && p->delta != glm::vec2(0.0f)) {
      p->delta = glm::vec2(0.0f);
      settled = true;
    }
    if (!p->scrollFresh && p->scroll != glm::vec2(0.0f)) {
      p->scroll = glm::vec2(0.0f);
      settled = true;
    }
  }
  if (settled) Dispatch();
  // Comes last, so a release handled in this frame reaches the actions before their holds are
  // timed.
  TickHolds();
}

// ---------------------------------------------------------------- the feeding API

namespace {

// Runs before anything is queued, so an unknown key throws at the caller and not later inside
// Update.
std::string KeyName(std::string_view key) {
  auto name = CanonicalKeyName(key);
  if (!name) throw std::invalid_argument("no keyboard key is called '" + std::string(key) + "'");
  return *name;
}

void QueuePointer(InputSystem::DeviceEvent::Kind kind, PointerDevice device, glm::vec2 position, MouseButton button) {
  // The fields follow the declaration order of DeviceEvent; the empty last one is the key.
  InputSystem::Instance().Queue({kind, device, button, position, {}});
}

}  // namespace

void Devices::Press(PointerDevice device, glm::vec2 position, MouseButton button) {
  QueuePointer(InputSystem::DeviceEvent::Kind::Press, device, position, button);
}
void Devices::Move(PointerDevice device, glm::vec2 position) {
  QueuePointer(InputSystem::DeviceEvent::Kind::Move, device, position, MouseButton::Left);
}
void Devices::Release(PointerDevice device, glm::vec2 position, MouseButton button) {
  QueuePointer(InputSystem::DeviceEvent::Kind::Release, device, position, button);
}
void Devices::KeyDown(std::string_view key) {
  InputSystem::Instance().Queue({InputSystem::DeviceEvent::Kind::KeyDown, {}, {}, {}, KeyName(key)});
}
void Devices::KeyUp(std::string_view key) {
  InputSystem::Instance().Queue({InputSystem::DeviceEvent::Kind::KeyUp, {}, {}, {}, KeyName(key)});
}
void Devices::Scroll(glm::vec2 delta) {
  QueuePointer(InputSystem::DeviceEvent::Kind::Scroll, PointerDevice::Mouse, delta, MouseButton::Left);
}
glm::vec2 Devices::Position(PointerDevice device) { return InputSystem::Instance().Position(device); }
bool Devices::IsPressed(PointerDevice device, MouseButton button) {
  return InputSystem::Instance().IsPressed(device, button);
}
// The set holds canonical names, so the query has to be converted the same way as KeyDown's
// argument; an unknown key throws here too.
bool Devices::IsKeyDown(std::string_view key) { return InputSystem::Instance().IsKeyDown(KeyName(key)); }
std::optional<PointerDevice> Devices::LastPointer() { return InputSystem::Instance().LastPointer(); }
void Devices::Reset() {
  InputSystem::Instance().Reset();
  // The screens' pointer feed is kept outside InputSystem, whose Reset does not reach it.
  ui::PointerInput::Clear();
}

}  // namespace engine::input
