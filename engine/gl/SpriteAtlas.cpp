/*
 * Turns sprites into tiles of one shared GL texture and hands back their uv rectangles. On a miss,
 * Get chooses a size, renders the sprite supersampled, and has Insert pad, pack and upload the
 * tile. When the packer finds no room, the page is emptied and the tile placed again, so regions
 * returned before that no longer describe what the page holds.
 */
#include "engine/gl/SpriteAtlas.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {
// Each tile's border pixels are repeated this far around it, so filtering never reads a neighbour.
constexpr int kPad = 2;
// Samples along each axis: a 128 x 32 tile is first drawn at 512 x 128.
constexpr int kSamples = 4;

// Doubles from 16 and stops at kMaxTile: 100 gives 128, and so does 500, which means larger
// sprites are shrunk.
int PowerOfTwoAtLeast(int v) {
  int p = 16;
  while (p < v && p < SpriteAtlas::kMaxTile) p *= 2;
  return p;
}
}  // namespace

SpriteAtlas::SpriteAtlas() {
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Must come after the texture is allocated, because Reset uploads the white tile into it.
  Reset();
}

SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &_texture); }

void SpriteAtlas::Reset() {
  _packer.Clear();
  _regions.clear();
  std::vector<uint8_t> white(4 * 4 * 4, 255);
  // The page was just emptied and the tile takes 8 x 8 with its padding, so Insert finds room and
  // the result can be dereferenced.
  _white = *Insert(4, 4, white);
}

glm::ivec2 SpriteAtlas::TileSize(const Sprite& sprite) {
  int w = std::max(sprite.Width(), 1), h = std::max(sprite.Height(), 1);
  // A 200 x 50 sprite gets longest = 128 and a height of 128 * 50 / 200 = 32. The lower bound of 1
  // keeps a very thin sprite from rounding to no pixels.
  int longest = PowerOfTwoAtLeast(std::max(w, h));
  if (w >= h) return {longest, std::max(1, static_cast<int>(std::lround(static_cast<double>(longest) * h / w)))};
  return {std::max(1, static_cast<int>(std::lround(static_cast<double>(longest) * w / h))), longest};
}

std::vector<uint8_t> SpriteAtlas::RasterizeSmooth(const Sprite& sprite, int w, int h) {
  const std::vector<uint8_t> fine = sprite.Rasterize(w * kSamples, h * kSamples);
  std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
  const int fineWidth = w * kSamples;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float rgb[3] = {0, 0, 0}, alpha = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const uint8_t* p = &fine[(static_cast<std::size_t>(y * kSamples + sy) * fineWidth + x * kSamples + sx) * 4];
          float a = p[3] / 255.0f;
          // Colour is weighted by alpha so transparent samples don't tint the edge. With 4 opaque
          // red samples of 16, red is 1020 / 4 = 255 and alpha 4 / 16 of 255, stored as 64.
          for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
          alpha += a;
        }
      uint8_t* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      // A pixel without any coverage stays zero, which also avoids dividing by 0.
      if (alpha > 0.0f)
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::clamp(rgb[c] / alpha, 0.0f, 255.0f) + 0.5f);
      o[3] = static_cast<uint8_t>(alpha / (kSamples * kSamples) * 255.0f + 0.5f);
    }
  return out;
}

std::optional<SpriteAtlas::Region> SpriteAtlas::Insert(int w, int h, const std::vector<uint8_t>& pixels) {
  auto at = _packer.Place(w + 2 * kPad, h + 2 * kPad);
  if (!at) return std::nullopt;
  const int pw = w + 2 * kPad, ph = h + 2 * kPad;
  std::vector<uint8_t> padded(static_cast<std::size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      // Clamping maps the padding onto the nearest edge pixel: for w = 16, x = 0 and 1 read column
      // 0, and x = 18 and 19 read column 15.
      int sx = std::clamp(x - kPad, 0, w - 1), sy = std::clamp(y - kPad, 0, h - 1);
      std::copy_n(&pixels[(static_cast<std::size_t>(sy) * w + sx) * 4], 4, &padded[(static_cast<std::size_t>(y) * pw + x) * 4]);
    }
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  const float page = static_cast<float>(kPageSize);
  // The region leaves the padding out: a tile packed at (0, 0) starts at 2 / 2048.
  return Region{glm::vec2(at->x + kPad, at->y + kPad) / page, glm::vec2(at->x + kPad + w, at->y + kPad + h) / page};
}

SpriteAtlas::Region SpriteAtlas::Get(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return _white;
  // Keys are weak pointers ordered by owner, so the atlas keeps no sprite alive and an expired
  // entry can't match a new sprite.
  if (auto it = _regions.find(sprite); it != _regions.end()) return it->second;
  glm::ivec2 size = TileSize(*sprite);
  std::vector<uint8_t> pixels = RasterizeSmooth(*sprite, size.x, size.y);
  auto region = Insert(size.x, size.y, pixels);
  if (!region) {
    Log::Info("sprite atlas full with {} sprites: starting a new page", _regions.size());
    Reset();
    region = Insert(size.x, size.y, pixels);
    if (!region) return _white;
  }
  _regions.emplace(sprite, *region);
  return *region;
}

}  // namespace engine::gl
