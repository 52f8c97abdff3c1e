#pragma once
// Draws the current engine's frame into the bound framebuffer: cleared to the background colour,
// then the 3D pass, then the screens. Needs a current OpenGL 3.3 core context for its whole life.
#include "engine/gl/ScenePass.h"
#include "engine/gl/ScreenPass.h"
#include "engine/gl/View.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render(int width, int height);
  // Whether the last frame looked through the main camera (else the default view).
  bool UsedMainCamera() const { return _usedMainCamera; }
  const ScenePassStats& SceneStats() const { return _scene.Stats(); }
  const ScreenPassStats& ScreenStats() const { return _screen.Stats(); }
  uint64_t FramesRendered() const { return _frame; }

 private:
  ScenePass _scene;
  ScreenPass _screen;
  uint64_t _frame = 0;
  bool _usedMainCamera = false;
};

// The framebuffer's pixels as RGBA8, rows top down, fully opaque.
std::vector<uint8_t> ReadPixels(int width, int height);
// Writes RGBA8 pixels (rows top down) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace engine::gl
