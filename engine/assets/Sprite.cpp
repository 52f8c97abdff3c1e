/*
 * Draws a sprite's shape into a pixel buffer by testing each pixel's centre against the shape's
 * formula. Pixels outside stay fully transparent and edges are hard, without blending. The
 * requested size is independent of the sprite's own, and a zero or negative size gives an empty
 * buffer.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint8_t> Sprite::Rasterize(int width, int height) const {
  std::vector<uint8_t> px(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height) * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Normalised coordinates in [-1, 1].
      float u = (x + 0.5f) / width * 2.0f - 1.0f;
      float v = (y + 0.5f) / height * 2.0f - 1.0f;
      bool inside = true;
      switch (_shape) {
        case Shape::Rectangle: break;
        case Shape::RoundedRectangle: {
          const float r = 0.35f;
          // Only the corners are cut: (0.9, 0) gives 0.0625, within r * r = 0.1225, but (0.9, 0.9)
          // gives 0.125 and falls outside.
          float dx = std::max(std::abs(u) - (1.0f - r), 0.0f), dy = std::max(std::abs(v) - (1.0f - r), 0.0f);
          inside = dx * dx + dy * dy <= r * r;
          break;
        }
        case Shape::Circle: inside = u * u + v * v <= 1.0f; break;
        // The half-width shrinks from 1 at the bottom edge to 0 at the top.
        case Shape::Triangle: inside = std::abs(u) <= (1.0f - v) * 0.5f; break;
        case Shape::Diamond: inside = std::abs(u) + std::abs(v) <= 1.0f; break;
      }
      if (!inside) continue;
      uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::clamp(_color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return px;
}

}  // namespace engine
