/*
 * Rasterises glyphs of one font into a single-channel texture as they are first asked for, and
 * remembers where each one went. Get answers from the map when it can; otherwise it builds a
 * distance field, packs it and uploads it. When the page has no room, the map and packer are
 * emptied and the generation rises. Construction, Get and destruction call OpenGL, so they need a
 * current context.
 */
#include "engine/gl/GlyphAtlas.h"

#include "engine/log/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine::gl {

struct GlyphAtlas::Impl {
  stbtt_fontinfo info{};
  float scale = 1.0f;
};

GlyphAtlas::GlyphAtlas(std::shared_ptr<ui::Font> font) : _font(std::move(font)), _impl(std::make_unique<Impl>()) {
  const auto& data = _font->Data();
  // Empty data becomes -1 and fails the check below before stb reads anything; the throw also
  // comes before a texture exists.
  int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&_impl->info, data.data(), offset))
    throw std::runtime_error("cannot read the font " + _font->Path());
  // Sizes are pixels per em, as the text elements measure them.
  _impl->scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, kBaseSize);
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  std::vector<uint8_t> empty(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &_texture); }

// The reference holds until a later call restarts the page, since unordered_map growth does not
// move its elements.
const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
  if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;
  Glyph glyph;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // 128 on the outline, falling by 128 / kSpread per pixel.
  unsigned char* field = stbtt_GetCodepointSDF(&_impl->info, _impl->scale, static_cast<int>(codepoint), kSpread, 128,
                                               128.0f / kSpread, &w, &h, &xoff, &yoff);
  if (field && w > 0 && h > 0) {
    // The extra column and row keep neighbours apart, because GL_LINEAR blends adjacent texels.
    auto at = _packer.Place(w + 1, h + 1);
    if (!at) {
      Log::Info("glyph atlas full with {} glyphs: starting a new page", _glyphs.size());
      _packer.Clear();
      _glyphs.clear();
      ++_generation;
      at = _packer.Place(w + 1, h + 1);
    }
    if (at) {
      // stb's rows run top down; ours bottom up.
      std::vector<uint8_t> flipped(static_cast<std::size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        std::copy_n(field + static_cast<std::size_t>(h - 1 - y) * w, w, flipped.data() + static_cast<std::size_t>(y) * w);
      glBindTexture(GL_TEXTURE_2D, _texture);
      // Rows are tightly packed; with the default alignment of 4, OpenGL would expect a 5-pixel
      // row to take 8 bytes.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, w, h, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
      const float page = static_cast<float>(kPageSize);
      glyph.uvMin = glm::vec2(at->x, at->y) / page;
      glyph.uvMax = glm::vec2(at->x + w, at->y + h) / page;
      // stb measures yoff downwards to the bitmap's top: yoff -28 with h 38 puts the bottom at
      // -10, below the baseline.
      glyph.offset = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      glyph.visible = true;
    }
  }
  if (field) stbtt_FreeSDF(field, nullptr);
  // Glyphs without a bitmap, or too big for an empty page, are stored as invisible and not
  // rasterised again.
  return _glyphs.emplace(codepoint, glyph).first->second;
}

}  // namespace engine::gl
