#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context. It sets engine::Screen to
// its drawable size and keeps it there on resize, and turns its events into the engine's:
// focus in and out as application focus, minimise as pause and restore as resume, close as focus
// out then quit; the mouse as the Mouse device, real touches as the Touchscreen, keys and the
// wheel through the input devices (engine/input/Devices.h).
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WindowEvents;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Forgerun";
  bool resizable = true;
};

class Window {
 public:
  // Whether a display is announced at all (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAnnounced();
  // Null where no window can be opened: no display, or video or the GL context failed; why is
  // then told in whyNot.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* whyNot = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event.
  void PumpEvents();
  // Sleeps until an event arrives or the time passes (while minimised).
  void WaitForEvent(int timeoutMilliseconds);
  void Present();
  // Closes as the close button does (the frames ran out, or an interrupt).
  void Close();

  bool CloseRequested() const;
  bool Minimised() const;
  bool Focused() const;
  glm::ivec2 DrawableSize() const;
  // SDL's id of the window (events pushed for it carry it).
  uint32_t Id() const;
  WindowEvents& Events() { return *_events; }

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
  std::unique_ptr<WindowEvents> _events;
};

}  // namespace engine
