/*
 * Turns scripted touches and key presses into SDL events and hands them straight to the engine's
 * window-event translator. Touch down, move and up go through one helper that fills the same
 * device, finger and window ids and varies the event type, position and pressure. A key's name is
 * resolved before its event is handled, so an unknown name throws and nothing reaches the
 * translator.
 */
#include "scenario/WindowFeed.h"

#include "engine/input/Controls.h"

#include <initializer_list>
#include <stdexcept>

namespace forgerun::scenario {
namespace {

constexpr uint32_t kWindowId = 1;
constexpr glm::ivec2 kSize{1080, 1920};
constexpr SDL_TouchID kTouchDevice = 1;
constexpr SDL_FingerID kFinger = 0;

SDL_Keycode KeyCode(const std::string& name) {
  // SDL numbers printable keys by their character, so a one-character name is its own keycode: "a"
  // gives 97. Longer names are matched against what the translator calls each listed key.
  auto canonical = engine::input::CanonicalKeyName(name);
  if (canonical && canonical->size() == 1) return static_cast<SDL_Keycode>((*canonical)[0]);
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_TAB, SDLK_BACKSPACE, SDLK_LSHIFT, SDLK_RSHIFT,
                        SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT})
    if (canonical && engine::WindowEvents::KeyName(k) == *canonical) return k;
  throw std::invalid_argument("the window types no key called '" + name + "'");
}

}  // namespace

WindowFeed::WindowFeed() : _events(std::make_unique<engine::WindowEvents>(kWindowId, kSize, kSize)) {}

void WindowFeed::Finger(uint32_t type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kTouchDevice;
  e.tfinger.fingerId = kFinger;
  // Fractions of the window, y down.
  e.tfinger.x = at.x / static_cast<float>(kSize.x);
  // Callers measure y from the bottom: 480 of 1920 becomes 1 - 0.25 = 0.75.
  e.tfinger.y = 1.0f - at.y / static_cast<float>(kSize.y);
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  e.tfinger.windowID = kWindowId;
  _events->Handle(e);
}

void WindowFeed::TouchDown(glm::vec2 at) { Finger(SDL_FINGERDOWN, at); }
void WindowFeed::TouchMove(glm::vec2 at) { Finger(SDL_FINGERMOTION, at); }
void WindowFeed::TouchUp(glm::vec2 at) { Finger(SDL_FINGERUP, at); }

void WindowFeed::Key(const std::string& name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = kWindowId;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = KeyCode(name);
  _events->Handle(e);
}

}  // namespace forgerun::scenario
