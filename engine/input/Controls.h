#pragma once
// Devices and their controls, addressed by path: "<Touchscreen>/primaryTouch/press",
// "<Mouse>/delta/x", "<Keyboard>/a". Path parts match without regard to case.
#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

enum class DeviceKind { Touchscreen, Mouse, Keyboard, Pointer };

// Press is the touch press, the mouse's left button and the pointer's press.
enum class ControlKind { Press, Position, Delta, RightButton, MiddleButton, Scroll, Key };

struct ControlRef {
  DeviceKind device = DeviceKind::Pointer;
  ControlKind control = ControlKind::Press;
  int component = -1;  // -1 the whole control, 0 its x, 1 its y
  std::string key;     // keyboard keys: canonical name

  bool IsVector() const;
  // Deltas and scrolls accumulate movement within a frame and return to 0 after it.
  bool IsDeltaLike() const { return control == ControlKind::Delta || control == ControlKind::Scroll; }
  bool operator==(const ControlRef&) const = default;
};

// Nothing when the path names no control of a known device.
std::optional<ControlRef> ParseControlPath(std::string_view path);
// "<Touchscreen>" and the like.
std::optional<DeviceKind> ParseDevicePath(std::string_view path);
const char* DeviceName(DeviceKind device);
// The canonical name of a keyboard key ("A" and "a" give "a"); nothing for an unknown key.
std::optional<std::string> CanonicalKeyName(std::string_view key);

}  // namespace engine::input
