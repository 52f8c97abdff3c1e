#pragma once
// A real window with an engine and its driver for each test; skipped where no display exists.
// Screenshots go to a fresh temporary directory and are read back top row first.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Devices.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PointerFeed.h"
#include "engine/window/Window.h"
#include "engine/window/WindowDriver.h"
#include "harness/ScreenLayout.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <glm/glm.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace forgerun::window_tests {

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first

  // A pixel by screen coordinates: origin bottom left, as the engine counts.
  glm::vec3 AtScreen(glm::vec2 p) const {
    // The row is flipped because the data starts at the top: at height 960, y = 0 reads row 959
    // and y = 959.5 reads row 0. The point must lie inside the picture, so x = width and y =
    // height are already out of range.
    int x = static_cast<int>(std::floor(p.x)), y = height - 1 - static_cast<int>(std::floor(p.y));
    const uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
  }
};

// Each channel has to be within the tolerance on its own. The default 0.06 is about 15 steps of
// 255, so a difference of 0.07 in blue alone fails.
inline bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.06f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

inline std::string Show(glm::vec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class WindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string whyNot;
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "window test";
    _window = engine::Window::Open(options, &whyNot);
    if (!_window) GTEST_SKIP() << "no window here: " << whyNot;
    // These accessors return references to shared state that a test may change, so the values are
    // kept for TearDown to write back.
    _background = engine::RenderSettings::BackgroundColor();
    _ambient = engine::RenderSettings::Ambient();
    _engine = std::make_unique<engine::Engine>();
    _driver = std::make_unique<engine::WindowDriver>(*_engine, *_window);
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "window-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }

  void TearDown() override {
    // The driver was built on references to the engine and the window, so it goes first and the
    // window last.
    _driver.reset();
    _engine.reset();
    _window.reset();
    engine::input::Devices::Reset();
    engine::ui::PointerInput::Clear();
    // The path is still empty when SetUp ended early, for instance in a skipped test, since
    // TearDown runs then as well.
    if (!_dir.empty()) std::filesystem::remove_all(_dir);
    engine::RenderSettings::BackgroundColor() = _background;
    engine::RenderSettings::Ambient() = _ambient;
  }

  // Steps and draws frames; the last one is written as a PNG and read back.
  Shot Shoot(int frames = 2) { return Shoot(*_driver, frames); }
  Shot Shoot(engine::WindowDriver& driver, int frames = 2) {
    // One frame fewer than asked is drawn here, because the captured frame below is the last of
    // them. With frames at 1 or less, only the captured one is drawn.
    for (int i = 0; i + 1 < frames; ++i) driver.Frame(engine::WindowDriver::kFrameDelta);
    std::string path = (_dir / "shot.png").string();
    EXPECT_TRUE(driver.Frame(engine::WindowDriver::kFrameDelta, path));
    Shot shot;
    int channels = 0;
    // Asking for 4 channels makes stb_image deliver RGBA whatever the file holds, which the size
    // computed below relies on.
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 4);
    // A failed read is recorded without leaving the function, as the ASSERT macros cannot be used
    // where a value is returned. The shot then has no pixels.
    EXPECT_NE(data, nullptr) << "no PNG at " << path;
    if (data) {
      shot.rgba.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
      stbi_image_free(data);
    }
    return shot;
  }

  glm::vec3 Background() const { return glm::vec3(engine::RenderSettings::BackgroundColor()); }

  // What the screens on show let a player read and press (harness/ScreenLayout.h); each fault
  // fails the test, named by what.
  void ExpectLayout(const std::string& what) {
    for (const auto& fault : forgerun::testing::LayoutFaults(*_engine, {kWidth, kHeight}))
      ADD_FAILURE() << what << ": " << fault;
  }

  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::WindowDriver> _driver;
  std::filesystem::path _dir;
  glm::vec4 _background{0.0f};
  glm::vec4 _ambient{0.0f};
};

}  // namespace forgerun::window_tests
