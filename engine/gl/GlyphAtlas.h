#pragma once
// A font's glyphs as signed distance fields in one page, made on first use: one rasterisation
// serves every text size. A full page starts again empty.
#include "engine/gl/GlApi.h"
#include "engine/gl/ShelfPacker.h"
#include "engine/ui/Font.h"

#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>

namespace engine::gl {

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Pixels per em the fields are made at, and how far (in those pixels) they reach past the outline.
  static constexpr float kBaseSize = 40.0f;
  static constexpr int kSpread = 5;

  struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // The bitmap's lower-left corner from the pen on the baseline, and its size, at kBaseSize, y up.
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f};
    bool visible = false;  // spaces have nothing to draw
  };

  explicit GlyphAtlas(std::shared_ptr<ui::Font> font);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const Glyph& Get(char32_t codepoint);
  GLuint Texture() const { return _texture; }
  const ui::Font& GetFont() const { return *_font; }
  // Bumped when a full page started again: glyphs fetched before then are stale.
  uint64_t Generation() const { return _generation; }

 private:
  struct Impl;
  std::shared_ptr<ui::Font> _font;
  std::unique_ptr<Impl> _impl;
  GLuint _texture = 0;
  ShelfPacker _packer{kPageSize};
  std::unordered_map<char32_t, Glyph> _glyphs;
  uint64_t _generation = 0;
};

}  // namespace engine::gl
