#pragma once
// Feeds the devices: the window backend and tests call these. Events queue and are processed
// once per frame, in the engine's input phase, in the order given. The mouse and the
// touchscreen are separate devices; <Pointer> follows whichever of them acted last.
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
