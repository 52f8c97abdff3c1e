#pragma once
// A TrueType font read with stb_truetype: metrics and advances for measuring text headless.
// Sizes are in pixels per em (the font size of a text element).
#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Font : public Asset {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Throws std::runtime_error naming the path when the file is missing or is not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // DejaVu Sans, loaded once.
  static std::shared_ptr<Font> Default();

  ~Font() override;
  const std::string& Path() const { return _path; }

  float Ascent(float size) const;   // above the baseline, positive
  float Descent(float size) const;  // below the baseline, negative
  float LineHeight(float size) const;  // ascent - descent + line gap
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  // The advance of a run of UTF-8 text, kerning included.
  float MeasureWidth(std::string_view utf8, float size) const;
  // The font file's bytes (a renderer rasterises glyphs from them).
  const std::vector<unsigned char>& Data() const { return _data; }

 private:
  struct Impl;
  Font() = default;
  float Scale(float size) const;

  std::string _path;
  std::vector<unsigned char> _data;
  std::unique_ptr<Impl> _impl;
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine::ui
