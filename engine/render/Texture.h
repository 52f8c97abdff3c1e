#pragma once
#include "engine/core/Asset.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Sprite;

// RGBA8 pixels, row 0 at the bottom.
class Texture : public Asset {
 public:
  Texture(int width, int height, std::vector<uint8_t> pixels);
  static std::shared_ptr<Texture> Solid(glm::vec4 color);
  static std::shared_ptr<Texture> FromSprite(const Sprite& sprite, int width = 0, int height = 0);

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // Bumped on every change, so a renderer knows to upload again.
  uint64_t Version() const { return _version; }

 private:
  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 1;
};

}  // namespace engine
