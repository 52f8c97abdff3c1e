#pragma once
// Inside the input module: the device states, the event queue and the registry of action
// assets. One of the engine's systems: made on first use, it runs in that engine's input phase
// and hands each pointer event to the screens after the actions (the order is in Devices.h).
// While no engine runs, events and assets wait for the next engine.
#include "engine/core/Engine.h"
#include "engine/input/Controls.h"
#include "engine/input/Devices.h"
#include "engine/input/InputValue.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine::input {

class InputActionAsset;

class InputSystem {
 public:
  struct DeviceEvent {
    enum class Kind { Press, Move, Release, KeyDown, KeyUp, Scroll } kind;
    PointerDevice device = PointerDevice::Mouse;
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.0f};
    std::string key;
  };

  InputSystem() = default;  // not in any engine
  explicit InputSystem(Engine& engine);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The current engine's.
  static InputSystem& Instance();

  void Queue(DeviceEvent event);
  void Register(InputActionAsset& asset, std::weak_ptr<bool> alive);
  void Unregister(InputActionAsset& asset);
  void Reset();

  InputValue Read(const ControlRef& control) const;
  // Moved by the event being processed (a delta that moves by the same amount again still reports).
  bool Touched(const ControlRef& control) const;
  double Now() const;

  glm::vec2 Position(PointerDevice device) const { return State(device).position; }
  bool IsPressed(PointerDevice device, MouseButton button) const;
  bool IsKeyDown(const std::string& key) const { return _keys.count(key) > 0; }
  std::optional<PointerDevice> LastPointer() const { return _last; }

 private:
  struct Pointing {
    float press = 0.0f;  // touch, or the mouse's left button
    float right = 0.0f;
    float middle = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 scroll{0.0f};
    bool deltaFresh = false;  // moved this frame
    bool scrollFresh = false;
    bool deltaTouched = false;  // moved by the current event
    bool scrollTouched = false;
  };

  const Pointing& State(PointerDevice d) const { return d == PointerDevice::Touchscreen ? _touch : _mouse; }
  Pointing& State(PointerDevice d) { return d == PointerDevice::Touchscreen ? _touch : _mouse; }
  void Update();
  void ToScreens(const DeviceEvent& event);
  void Apply(const DeviceEvent& event);
  void Dispatch();
  void TickHolds();

  Pointing _touch;
  Pointing _mouse;
  std::set<std::string> _keys;
  std::optional<PointerDevice> _last;
  std::vector<DeviceEvent> _queue;
  std::vector<std::pair<InputActionAsset*, std::weak_ptr<bool>>> _assets;
  Engine* _engine = nullptr;
  SystemHandle _system;
};

}  // namespace engine::input
