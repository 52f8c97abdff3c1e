/*
 * Run repeats Frame until the frame budget, the stop condition, a close or a quit ends it,
 * choosing each step's length and keeping the timing totals. Frame pumps events, steps the engine,
 * draws and presents, and gives up early if the window closed or the engine is quitting. The
 * driver also installs the fallback that turns screen points into rays for canvases, and clears it
 * when destroyed.
 */
#include "engine/window/WindowDriver.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/gl/View.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
constexpr int kMinimisedWaitMilliseconds = 100;
}

WindowDriver::WindowDriver(Engine& engine, Window& window) : _engine(engine), _window(window) {
  ui::Canvas::SetDefaultEventCamera([](glm::vec2 point) {
    if (Camera* camera = Camera::Main()) {
      Ray ray = camera->RayFromScreen(point);
      return ui::ScreenRay{ray.origin, ray.direction};
    }
    // The renderer's default view, unprojected from the near plane to the far one.
    gl::View view = gl::ResolveView(Screen::Width(), Screen::Height());
    glm::mat4 inverse = glm::inverse(view.ViewProjection());
    // Maps the viewport to -1..1: with a viewport at 0,0 of 800x600, the point (400, 300) gives
    // (0, 0) and (800, 600) gives (1, 1).
    glm::vec2 ndc = (point - glm::vec2(view.viewport.x, view.viewport.y)) / glm::vec2(view.viewport.z, view.viewport.w) * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f), farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves homogeneous points; dividing by w makes them positions.
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w, to = glm::vec3(farPoint) / farPoint.w;
    return ui::ScreenRay{from, glm::normalize(to - from)};
  });
}

WindowDriver::~WindowDriver() { ui::Canvas::SetDefaultEventCamera(nullptr); }

bool WindowDriver::Frame(float delta, const std::optional<std::string>& screenshotPath) {
  _window.PumpEvents();
  if (_window.CloseRequested() || _engine.IsQuitting()) return false;
  _engine.Step(delta);
  // The step itself may quit the engine. That step has run, but it is neither drawn nor counted by
  // Run.
  if (_window.CloseRequested() || _engine.IsQuitting()) return false;
  glm::ivec2 size = _window.DrawableSize();
  _renderer.Render(size.x, size.y);
  if (screenshotPath) {
    // Read before Present, because the back buffer's contents are undefined after a swap.
    _screenshotWritten = gl::WritePng(*screenshotPath, size.x, size.y, gl::ReadPixels(size.x, size.y));
    if (_screenshotWritten) Log::Info("screenshot written to {} ({}x{})", *screenshotPath, size.x, size.y);
    else Log::Error("cannot write the screenshot {}", *screenshotPath);
  }
  _window.Present();
  return true;
}

WindowRunResult WindowDriver::Run(const WindowRunOptions& options) {
  using Clock = std::chrono::steady_clock;
  WindowRunResult result;
  FramePacer pacer(60.0);
  const Clock::time_point start = Clock::now();
  // Starting one frame in the past gives the first real-time step about 1/60 s instead of nearly
  // zero.
  Clock::time_point last = start - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameDelta));
  Clock::duration paused{0};
  while (!options.frames || result.frames < *options.frames) {
    if (options.stop && options.stop()) break;
    if (_window.Minimised()) {
      Clock::time_point before = Clock::now();
      // The bounded wait returns to the loop at least about every 100 ms, so the stop condition is
      // still checked.
      _window.WaitForEvent(kMinimisedWaitMilliseconds);
      // Time spent minimised is neither a step nor a part of the frame rate.
      paused += Clock::now() - before;
      if (_window.CloseRequested()) break;
      if (!_window.Minimised()) {
        // Without this the next step would include the minimised time.
        last = Clock::now();
        pacer.Restart();
      }
      continue;
    }
    Clock::time_point now = Clock::now();
    // The cap keeps a long stall from becoming one huge step.
    float delta = options.frames ? kFrameDelta
                                 : std::min(std::chrono::duration<float>(now - last).count(), TimeState::kMaximumDeltaTime);
    last = now;
    // With a budget of 60 this holds when 59 frames are done; without a budget it never does, so
    // no screenshot is taken.
    bool lastFrame = options.frames && result.frames + 1 == *options.frames;
    if (!Frame(delta, lastFrame ? options.screenshotPath : std::nullopt)) break;
    ++result.frames;
    if (!options.uncapped) pacer.Wait();
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - start - paused).count();
  result.closed = _window.CloseRequested();
  result.screenshotWritten = _screenshotWritten;
  return result;
}

}  // namespace engine
