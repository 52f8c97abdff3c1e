#pragma once
// Sprites are generated pictures: a shape, a colour and an optional glyph, so they exist headless.
#include "engine/core/Asset.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Sprite : public Asset {
 public:
  enum class Shape { Rectangle, RoundedRectangle, Circle, Triangle, Diamond };

  Sprite(Shape shape, glm::vec4 color, int width = 64, int height = 64, std::string glyph = {})
      : _shape(shape), _color(color), _width(width), _height(height), _glyph(std::move(glyph)) {}

  Shape GetShape() const { return _shape; }
  const glm::vec4& Color() const { return _color; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Drawn on top of the shape by the renderer.
  const std::string& Glyph() const { return _glyph; }
  float Aspect() const { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
  // Coverage of the shape as RGBA8 pixels, row 0 at the bottom.
  std::vector<uint8_t> Rasterize(int width, int height) const;

 private:
  Shape _shape;
  glm::vec4 _color;
  int _width;
  int _height;
  std::string _glyph;
};

}  // namespace engine
