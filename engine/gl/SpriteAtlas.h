#pragma once
// The sprites of the screens, rasterised once each (with their edges smoothed) into one page.
// A full page starts again empty; a null sprite is a plain white tile, as on an image without one.
#include "engine/assets/Sprite.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/ShelfPacker.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

namespace engine::gl {

class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  // The longest side a sprite is rasterised at.
  static constexpr int kMaxTile = 128;

  struct Region {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
  };

  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  Region Get(const std::shared_ptr<Sprite>& sprite);
  GLuint Texture() const { return _texture; }
  std::size_t Count() const { return _regions.size(); }

  // The tile size a sprite is rasterised at: its proportions, the longest side a power of two
  // between 16 and kMaxTile.
  static glm::ivec2 TileSize(const Sprite& sprite);
  // The sprite's pixels (row 0 at the bottom) at w x h, each pixel the average of 4 x 4 samples:
  // straight alpha, so the colour stays the sprite's own up to the edge.
  static std::vector<uint8_t> RasterizeSmooth(const Sprite& sprite, int w, int h);

 private:
  std::optional<Region> Insert(int w, int h, const std::vector<uint8_t>& pixels);
  void Reset();

  GLuint _texture = 0;
  ShelfPacker _packer{kPageSize};
  std::map<std::weak_ptr<Sprite>, Region, std::owner_less<std::weak_ptr<Sprite>>> _regions;
  Region _white;
};

}  // namespace engine::gl
