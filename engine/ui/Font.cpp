/*
 * Loads a font file into memory and answers measuring questions from it through stb_truetype.
 * Metrics are kept in font units and multiplied by Scale for each request, so one loaded font
 * serves all sizes. MeasureWidth decodes its text with DecodeUtf8 and adds up Advance and Kerning,
 * whose raw results are cached on first use.
 */
#include "engine/ui/Font.h"

// All of stb_truetype is compiled here, file-local.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace engine::ui {

struct Font::Impl {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0, unitsPerEm = 2048;
  // Cached in font units, so entries do not depend on size; mutable because const methods fill
  // them.
  mutable std::unordered_map<char32_t, int> advances;
  mutable std::unordered_map<uint64_t, int> kerning;
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("font file not found: " + path);
  std::shared_ptr<Font> font(new Font());
  font->_path = path;
  font->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->_impl = std::make_unique<Impl>();
  auto& impl = *font->_impl;
  // The stb font info keeps a pointer into _data, so the bytes must stay unchanged for the font's
  // lifetime. An empty file gets -1 and is rejected without being parsed.
  int offset = font->_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->_data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, font->_data.data(), offset))
    throw std::runtime_error("not a TrueType font: " + path);
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  // unitsPerEm from the scale that maps one em to one pixel.
  float perUnit = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  // A scale of 1/2048 gives 2048; adding 0.5 rounds to nearest, so float error cannot truncate it
  // to 2047. A scale that is not positive keeps the default.
  if (perUnit > 0.0f) impl.unitsPerEm = static_cast<int>(1.0f / perUnit + 0.5f);
  font->SetAssetName(path);
  return font;
}

// If Load throws, the static stays uninitialised and the next call tries again.
std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = Load(kDefaultPath);
  return font;
}

float Font::Scale(float size) const { return size / static_cast<float>(_impl->unitsPerEm); }
float Font::Ascent(float size) const { return static_cast<float>(_impl->ascent) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(_impl->descent) * Scale(size); }
// Descent is negative, so subtracting it adds to the height.
float Font::LineHeight(float size) const {
  return static_cast<float>(_impl->ascent - _impl->descent + _impl->lineGap) * Scale(size);
}

float Font::Advance(char32_t cp, float size) const {
  auto it = _impl->advances.find(cp);
  if (it == _impl->advances.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(cp), &advance, &bearing);
    it = _impl->advances.emplace(cp, advance).first;
  }
  return static_cast<float>(it->second) * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  // The left code point fills the high 32 bits, so "AV" and "VA" have separate entries.
  uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
  auto it = _impl->kerning.find(key);
  if (it == _impl->kerning.end())
    it = _impl->kerning.emplace(key, stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))).first;
  return static_cast<float>(it->second) * Scale(size);
}

float Font::MeasureWidth(std::string_view utf8, float size) const {
  std::u32string cps = DecodeUtf8(utf8);
  float width = 0.0f;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    width += Advance(cps[i], size);
    if (i + 1 < cps.size()) width += Kerning(cps[i], cps[i + 1], size);
  }
  return width;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A byte that cannot start a sequence, or a sequence cut off by the end of the text, gives one
    // U+FFFD.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
    // C3 leaves 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so the one that broke the sequence is decoded on its own: C3 41
      // gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine::ui
