#pragma once
// Turns SDL's events for one window into the engine's application events and input. Focus and
// pause are told only when they change; close tells focus out (when focused) and quits once.
// Positions become pixels of the drawable with the origin at the bottom left. Mouse events that
// SDL makes up from touches, and touches made up from the mouse, are ignored: each device
// speaks for itself. Only the first finger down is the touchscreen's touch until it lifts.
// Typed text, backspace and return also go to the focused input field (ui/TextInputFeed.h).
#include <SDL.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class WindowEvents {
 public:
  WindowEvents(uint32_t windowId, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  void Handle(const SDL_Event& event);
  // What a click on the window's close button does: focus out (when focused), then quit, once.
  void Close();

  bool CloseRequested() const { return _closeRequested; }
  bool Minimised() const { return _minimised; }
  bool Focused() const { return _focused; }
  glm::ivec2 DrawableSize() const { return _drawable; }
  // Called by the window when its sizes changed.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // The keyboard key name of the input devices for an SDL key, if it has one.
  static std::optional<std::string> KeyName(SDL_Keycode key);
  // One notch of the wheel, in scroll units.
  // Desktops report a notch as 120; a scroll view of sensitivity 1 moves that many units for it.
  static constexpr float kScrollPerNotch = 120.0f;

 private:
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  glm::vec2 FromWindow(float x, float y) const;

  uint32_t _windowId;
  glm::ivec2 _window;
  glm::ivec2 _drawable;
  bool _closeRequested = false;
  bool _minimised = false;
  bool _focused = false;
  std::optional<SDL_FingerID> _finger;
  std::optional<SDL_TouchID> _fingerDevice;
};

}  // namespace engine
