/*
 * Parses binding paths, a device name in angle brackets followed by slash-separated parts, into a
 * ControlRef, and returns nullopt for whatever it doesn't recognise. ParseControlPath resolves the
 * device first, because that decides how the rest is read: as one key name for a keyboard,
 * otherwise as a control from a table with an optional x or y.
 */
#include "engine/input/Controls.h"

#include "engine/input/SameText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace engine::input {
namespace {

using detail::SameText;

// The loop runs one step past the end to push the last part. Empty parts are kept: "a//b" gives
// three, and empty text gives one. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

// CanonicalKeyName returns these spellings, whatever form SameText accepted.
constexpr std::array<std::string_view, 15> kNamedKeys = {
    "space",     "enter",      "escape",   "tab",       "backspace", "leftShift", "rightShift", "leftCtrl",
    "rightCtrl", "leftAlt",    "rightAlt", "upArrow",   "downArrow", "leftArrow", "rightArrow"};

struct ControlName {
  std::string_view name;
  ControlKind kind;
  // The devices that offer the control; ParseControlPath refuses a name whose flag is off for its
  // device.
  bool touch, mouse, pointer;
};

// On a mouse, press and leftButton both become ControlKind::Press, so the resulting refs are the
// same. On a pointer only press is accepted.
constexpr std::array<ControlName, 7> kControls = {{
    {"press", ControlKind::Press, true, true, true},
    {"leftButton", ControlKind::Press, false, true, false},
    {"rightButton", ControlKind::RightButton, false, true, false},
    {"middleButton", ControlKind::MiddleButton, false, true, false},
    {"position", ControlKind::Position, true, true, true},
    {"delta", ControlKind::Delta, true, true, true},
    {"scroll", ControlKind::Scroll, false, true, false},
}};

}  // namespace

// A component of 0 or 1 picks a single axis, so the ref then stands for one number and no longer
// counts as a vector.
bool ControlRef::IsVector() const {
  return component < 0 && (control == ControlKind::Position || control == ControlKind::Delta ||
                           control == ControlKind::Scroll);
}

std::optional<DeviceKind> ParseDevicePath(std::string_view path) {
  static constexpr std::array<DeviceKind, 4> kinds = {DeviceKind::Touchscreen, DeviceKind::Mouse,
                                                      DeviceKind::Keyboard, DeviceKind::Pointer};
  // Three characters are the least that hold two brackets and a name, which also keeps size - 2
  // below from underflowing.
  if (path.size() < 3 || path.front() != '<' || path.back() != '>') return std::nullopt;
  std::string_view name = path.substr(1, path.size() - 2);
  for (DeviceKind k : kinds)
    if (SameText(name, DeviceName(k))) return k;
  return std::nullopt;
}

const char* DeviceName(DeviceKind device) {
  switch (device) {
    case DeviceKind::Touchscreen: return "Touchscreen";
    case DeviceKind::Mouse: return "Mouse";
    case DeviceKind::Keyboard: return "Keyboard";
    case DeviceKind::Pointer: return "Pointer";
  }
  return "?";
}

std::optional<std::string> CanonicalKeyName(std::string_view key) {
  // A single letter or digit is its own key name in lower case, so "A" gives "a". The casts matter
  // because isalnum and tolower are undefined for negative char values.
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
  for (auto named : kNamedKeys)
    if (SameText(key, named)) return std::string(named);
  return std::nullopt;
}

std::optional<ControlRef> ParseControlPath(std::string_view path) {
  auto slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  auto device = ParseDevicePath(path.substr(0, slash));
  if (!device) return std::nullopt;
  auto parts = Split(path.substr(slash + 1), '/');
  ControlRef ref;
  ref.device = *device;
  if (*device == DeviceKind::Keyboard) {
    if (parts.size() != 1) return std::nullopt;
    auto key = CanonicalKeyName(parts[0]);
    if (!key) return std::nullopt;
    ref.control = ControlKind::Key;
    ref.key = *key;
    return ref;
  }
  // The touchscreen's controls are those of its primary touch.
  if (*device == DeviceKind::Touchscreen && parts.size() > 1 && SameText(parts[0], "primaryTouch"))
    parts.erase(parts.begin());
  // One part is the control, a second its axis. By now primaryTouch/position/x has been cut to
  // position/x, while a lone primaryTouch was left in and fails the table lookup.
  if (parts.empty() || parts.size() > 2) return std::nullopt;
  const ControlName* found = nullptr;
  for (const auto& c : kControls)
    if (SameText(parts[0], c.name)) found = &c;
  if (!found) return std::nullopt;
  // Keyboards have already returned, so the last branch is the pointer.
  bool available = *device == DeviceKind::Touchscreen ? found->touch
                   : *device == DeviceKind::Mouse     ? found->mouse
                                                      : found->pointer;
  if (!available) return std::nullopt;
  ref.control = found->kind;
  if (parts.size() == 2) {
    // Asked while no axis is set yet, so it tests the control alone: position/x passes, press/x is
    // refused.
    if (!ref.IsVector()) return std::nullopt;
    if (SameText(parts[1], "x")) ref.component = 0;
    else if (SameText(parts[1], "y")) ref.component = 1;
    else return std::nullopt;
  }
  return ref;
}

}  // namespace engine::input
