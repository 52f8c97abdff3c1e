/*
 * Builds CPU-side RGBA8 images from raw bytes, one color or a rasterized sprite; the factories go
 * through the same constructor, which checks the size.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {
  if (width <= 0 || height <= 0 || _pixels.size() != static_cast<std::size_t>(width) * height * 4)
    throw std::invalid_argument("a texture needs width x height x 4 bytes");
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 color) {
  std::vector<uint8_t> px(4);
  // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
  for (int c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
  return std::make_shared<Texture>(1, 1, std::move(px));
}

// A width or height of 0 or less falls back to the sprite's own, separately for each side.
std::shared_ptr<Texture> Texture::FromSprite(const Sprite& sprite, int width, int height) {
  int w = width > 0 ? width : sprite.Width();
  int h = height > 0 ? height : sprite.Height();
  return std::make_shared<Texture>(w, h, sprite.Rasterize(w, h));
}

}  // namespace engine
