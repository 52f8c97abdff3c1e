#pragma once
// Runs an engine in a window: per frame, the window's events, one engine step, the renderer's
// drawing, the swap, and the pacing to 60 frames a second unless uncapped. With a frame budget
// every step is a fixed 1/60 s (as headless runs are); without one, steps follow real time and
// the loop runs until the window closes or the stop condition holds. While the window is
// minimised nothing steps or draws. A screenshot is the last frame of the budget.
#include "engine/core/Engine.h"
#include "engine/gl/Renderer.h"
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct WindowRunOptions {
  std::optional<long long> frames;
  bool uncapped = false;
  std::optional<std::string> screenshotPath;
  // Checked before every frame (an interrupt).
  std::function<bool()> stop;
};

struct WindowRunResult {
  long long frames = 0;
  double seconds = 0.0;
  bool closed = false;
  bool screenshotWritten = false;
  double FramesPerSecond() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
};

class WindowDriver {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  // World-space canvases are hit along the rays of the view the renderer draws through, while
  // the driver lives.
  WindowDriver(Engine& engine, Window& window);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  WindowRunResult Run(const WindowRunOptions& options);
  // One frame of the given step; false (nothing stepped) once the window was closed.
  bool Frame(float delta, const std::optional<std::string>& screenshotPath = std::nullopt);
  gl::Renderer& Renderer() { return _renderer; }
  bool LastScreenshotWritten() const { return _screenshotWritten; }

 private:
  Engine& _engine;
  Window& _window;
  gl::Renderer _renderer;
  bool _screenshotWritten = false;
};

}  // namespace engine
