#pragma once
// Feeds the devices: the window backend and tests call these, the same way. Events queue and are
// processed once per frame, in the engine's input phase, in the order given. The mouse and the
// touchscreen are separate devices; <Pointer> follows whichever of them acted last.
//
// One event at a time, whole, before the next:
//   1. the devices take it (a release leaves the finger up, a move the new position);
//   2. the input actions: every enabled map latches the controls it changed, then their
//      started / performed / canceled callbacks run;
//   3. the screens: the current event system gets the pointer event (down, up, click, drag,
//      wheel) and handles it at once. Keys go to the actions only.
// So every callback of an event, an action's or a screen's, reads the devices as that event left
// them. A map enabled inside any of them checks its initial state against that: a map enabled by
// a release (a button's click) finds the finger up and is pressed only by a later press; one
// enabled by a press finds the finger down and acts on it at once. Deltas that stop moving return
// to 0 after the frame's events, then holds are timed.
#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine::input {

enum class PointerDevice { Touchscreen, Mouse };
enum class MouseButton { Left, Right, Middle };

class Devices {
 public:
  // A mouse that presses or releases elsewhere moves there first; a new touch starts where it
  // lands, without a delta. The button is the mouse's only.
  static void Press(PointerDevice device, glm::vec2 position, MouseButton button = MouseButton::Left);
  static void Move(PointerDevice device, glm::vec2 position);
  static void Release(PointerDevice device, glm::vec2 position, MouseButton button = MouseButton::Left);
  // Key names as in control paths ("a", "space", "escape"); an unknown one throws std::invalid_argument.
  static void KeyDown(std::string_view key);
  static void KeyUp(std::string_view key);
  static void Scroll(glm::vec2 delta);

  // The state after the last processed frame.
  static glm::vec2 Position(PointerDevice device);
  static bool IsPressed(PointerDevice device, MouseButton button = MouseButton::Left);
  static bool IsKeyDown(std::string_view key);
  static std::optional<PointerDevice> LastPointer();

  // Drops queued events and puts every device at rest.
  static void Reset();
};

}  // namespace engine::input
