/*
 * Translates SDL events into input device calls, typed text, and focus, pause and quit calls on
 * the current engine. Handle is the entry point; it filters out events of other windows where they
 * carry a window id, as well as mouse events made from touches and touches made from the mouse.
 * Positions become drawable pixels with y up, using the window and drawable sizes that SetSizes
 * stores. A close is final: once requested, later events are ignored.
 */
#include "engine/window/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/ui/TextInputFeed.h"

namespace engine {
namespace {

using input::Devices;
using input::MouseButton;
using input::PointerDevice;

// Other buttons, such as the side ones, give nothing, and the caller drops the event.
std::optional<MouseButton> ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

WindowEvents::WindowEvents(uint32_t windowId, glm::ivec2 windowSize, glm::ivec2 drawableSize) : _windowId(windowId) {
  SetSizes(windowSize, drawableSize);
}

void WindowEvents::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 in each direction, since FromWindow and the resize code divide by the window size.
  _window = glm::max(windowSize, glm::ivec2(1));
  _drawable = glm::max(drawableSize, glm::ivec2(1));
  Screen::SetSize(_drawable.x, _drawable.y);
}

glm::vec2 WindowEvents::FromWindow(float x, float y) const {
  // The centre of the pixel under the point, y up.
  glm::vec2 scale = glm::vec2(_drawable) / glm::vec2(_window);
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so the top left point (0, 0)
  // becomes (1, 1919).
  return {(x + 0.5f) * scale.x, static_cast<float>(_drawable.y) - (y + 0.5f) * scale.y};
}

std::optional<std::string> WindowEvents::KeyName(SDL_Keycode key) {
  // SDL's keycodes for letters and digits equal their ASCII characters, so the cast yields the
  // name itself: SDLK_a gives "a".
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return std::string(1, static_cast<char>(key));
  switch (key) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "enter";
    case SDLK_KP_ENTER: return "enter";
    case SDLK_ESCAPE: return "escape";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_LSHIFT: return "leftShift";
    case SDLK_RSHIFT: return "rightShift";
    case SDLK_LCTRL: return "leftCtrl";
    case SDLK_RCTRL: return "rightCtrl";
    case SDLK_LALT: return "leftAlt";
    case SDLK_RALT: return "rightAlt";
    case SDLK_UP: return "upArrow";
    case SDLK_DOWN: return "downArrow";
    case SDLK_LEFT: return "leftArrow";
    case SDLK_RIGHT: return "rightArrow";
    default: return std::nullopt;
  }
}

void WindowEvents::SetFocus(bool focused) {
  // Repeated reports stop here, so the engine hears only changes.
  if (focused == _focused) return;
  _focused = focused;
  if (Engine* engine = Engine::CurrentOrNull()) engine->SetFocus(focused);
}

void WindowEvents::SetPaused(bool paused) {
  // The minimised flag doubles as the last pause state sent.
  if (paused == _minimised) return;
  _minimised = paused;
  if (Engine* engine = Engine::CurrentOrNull()) engine->SetPaused(paused);
}

void WindowEvents::Close() {
  if (_closeRequested) return;
  // Focus goes first, so the engine loses focus before it is told to quit.
  SetFocus(false);
  _closeRequested = true;
  if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
}

void WindowEvents::HandleWindowEvent(const SDL_WindowEvent& e) {
  if (e.windowID != _windowId) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising can also bring a minimised window back; if it was not minimised, SetPaused does
    // nothing.
    case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
    case SDL_WINDOWEVENT_CLOSE: Close(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // The event's size in window units; the drawable keeps its pixels-per-unit ratio.
      glm::ivec2 size{e.data1, e.data2};
      // Taken before SetSizes overwrites both sizes. From 540x960 with a 1080x1920 drawable the
      // ratio is 2, so a resize to 600x1000 gives 1200x2000.
      glm::vec2 ratio = glm::vec2(_drawable) / glm::vec2(_window);
      SetSizes(size, glm::ivec2(glm::round(glm::vec2(size) * ratio)));
      break;
    }
    default: break;
  }
}

void WindowEvents::Handle(const SDL_Event& event) {
  if (_closeRequested) return;
  switch (event.type) {
    case SDL_QUIT: Close(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION:
      // A touch arrives as finger events as well, so its imitation mouse motion would count twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID || event.motion.windowID != _windowId) break;
      Devices::Move(PointerDevice::Mouse, FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.windowID != _windowId) break;
      auto button = ButtonOf(b.button);
      if (!button) break;
      glm::vec2 at = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) Devices::Press(PointerDevice::Mouse, at, *button);
      else Devices::Release(PointerDevice::Mouse, at, *button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = event.wheel;
      if (w.which == SDL_TOUCH_MOUSEID || w.windowID != _windowId) break;
      // SDL reports flipped wheels with reversed values; the sign turns them back.
      float sign = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Devices::Scroll(glm::vec2(w.preciseX, w.preciseY) * sign * kScrollPerNotch);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // The mouse pretending to touch is not a touch.
      if (f.touchId == SDL_MOUSE_TOUCHID) break;
      // One finger is followed at a time: the first down claims the touchscreen, and others are
      // ignored until it lifts. Finger and device ids must both match.
      if (event.type == SDL_FINGERDOWN && !_finger) {
        _finger = f.fingerId;
        _fingerDevice = f.touchId;
      }
      if (!_finger || *_finger != f.fingerId || *_fingerDevice != f.touchId) break;
      // Touch coordinates are fractions of the window, y down.
      glm::vec2 at{f.x * static_cast<float>(_drawable.x), (1.0f - f.y) * static_cast<float>(_drawable.y)};
      if (event.type == SDL_FINGERDOWN) Devices::Press(PointerDevice::Touchscreen, at);
      else if (event.type == SDL_FINGERMOTION) Devices::Move(PointerDevice::Touchscreen, at);
      else {
        Devices::Release(PointerDevice::Touchscreen, at);
        // Only a new finger down can claim the touchscreen next; a second finger already resting
        // there is not picked up.
        _finger.reset();
        _fingerDevice.reset();
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (event.text.windowID == _windowId) ui::TextInputFeed::Type(event.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Editing keys for a focused text field; a held backspace repeats.
      if (event.type == SDL_KEYDOWN && event.key.windowID == _windowId) {
        // Repeats are let through for backspace but not for return, so holding return submits
        // once.
        if (event.key.keysym.sym == SDLK_BACKSPACE) ui::TextInputFeed::Backspace();
        else if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) && !event.key.repeat)
          ui::TextInputFeed::Submit();
      }
      // The devices get one KeyDown for a held key. Backspace and return reach them too, besides
      // the text feed.
      if (event.key.repeat) break;
      auto name = KeyName(event.key.keysym.sym);
      if (!name) break;
      if (event.type == SDL_KEYDOWN) Devices::KeyDown(*name);
      else Devices::KeyUp(*name);
      break;
    }
    default: break;
  }
}

}  // namespace engine
