/*
 * Turns one numbered frame into GL calls: clear, resolve the view, draw the 3D scene, then the
 * screens over it. The frame number goes to the scene pass, which drops stale GPU copies on every
 * 60th frame. Reading pixels back and writing a PNG are separate helpers that share one layout,
 * four bytes per pixel with the top row first.
 */
#include "engine/gl/Renderer.h"

#include "engine/render/MeshRenderer.h"

#include <stb_image_write.h>

#include <algorithm>

namespace engine::gl {
namespace {
constexpr uint64_t kCollectEvery = 60;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Render(int width, int height) {
  ++_frame;
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth mask, so both are reset or parts of the old image
  // could survive.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glm::vec4 bg = RenderSettings::BackgroundColor();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  View view = ResolveView(width, height);
  _usedMainCamera = view.fromMainCamera;
  _scene.Draw(view, _frame);
  _screen.Draw(view, width, height);
  if (_frame % kCollectEvery == 0) _scene.Collect(_frame);
}

std::vector<uint8_t> ReadPixels(int width, int height) {
  std::vector<uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &topDown[static_cast<std::size_t>(y) * row]);
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace engine::gl
