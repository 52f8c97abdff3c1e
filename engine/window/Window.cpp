#include "engine/window/Window.h"

#include "engine/window/WindowEvents.h"

#include <SDL.h>

#include <malloc.h>

#include <cstdlib>

namespace engine {
namespace {
constexpr int kKeepAllocationsBelow = 64 << 20;
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

bool Window::DisplayAnnounced() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* whyNot) {
  auto fail = [&](std::string reason) -> std::unique_ptr<Window> {
    if (whyNot) *whyNot = std::move(reason);
    return nullptr;
  };
  if (!DisplayAnnounced()) return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  // Each pointing device speaks for itself: no mouse made of touches, no touches made of the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Software GL allocates a vertex buffer for every draw and frees it after; by default the C
  // library hands large freed blocks back to the system, so every draw faulted its pages in
  // anew. Keeping them in the heap halves a frame on software GL.
  mallopt(M_MMAP_THRESHOLD, kKeepAllocationsBelow);
  mallopt(M_TRIM_THRESHOLD, 2 * kKeepAllocationsBelow);
  // A desktop compositor may keep running while the game does.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("video: ") + SDL_GetError());
  auto impl = std::make_unique<Impl>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!impl->window) return fail(std::string("window: ") + SDL_GetError());
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) return fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The frame loop paces itself; without pacing it runs as fast as it can.
  SDL_GL_SetSwapInterval(0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
  glm::ivec2 size, drawable;
  SDL_GetWindowSize(_impl->window, &size.x, &size.y);
  SDL_GL_GetDrawableSize(_impl->window, &drawable.x, &drawable.y);
  _events = std::make_unique<WindowEvents>(SDL_GetWindowID(_impl->window), size, drawable);
}

Window::~Window() = default;

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) _events->Handle(e);
}

void Window::WaitForEvent(int timeoutMilliseconds) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, timeoutMilliseconds)) {
    _events->Handle(e);
    PumpEvents();
  }
}

void Window::Close() { _events->Close(); }
void Window::Present() { SDL_GL_SwapWindow(_impl->window); }
bool Window::CloseRequested() const { return _events->CloseRequested(); }
bool Window::Minimised() const { return _events->Minimised(); }
bool Window::Focused() const { return _events->Focused(); }
glm::ivec2 Window::DrawableSize() const { return _events->DrawableSize(); }
uint32_t Window::Id() const { return SDL_GetWindowID(_impl->window); }

}  // namespace engine
