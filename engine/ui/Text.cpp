/*
 * Breaks a string into lines and places them in the element's rectangle. Lines does the splitting
 * for all users: PreferredWidth measures its unwrapped result, PreferredHeight counts lines at the
 * current width, and Layout aligns them and computes baselines. The setters here go through
 * Changed, which drops the cached width and requests a layout rebuild.
 */
#include "engine/ui/Text.h"

#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Text::Changed() {
  // A negative width marks the cache as empty; PreferredWidth measures again on its next call.
  _preferredWidth = -1.0f;
  if (auto* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Changed();
}

void Text::SetFontSize(int size) {
  if (size == _fontSize) return;
  _fontSize = size;
  Changed();
}

// The default font is fetched on first use, and again after SetFont was given null.
const std::shared_ptr<Font>& Text::GetFont() const {
  if (!_font) _font = Font::Default();
  return _font;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  _font = std::move(font);
  Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  _horizontal = mode;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  _lineSpacing = spacing;
  Changed();
}

// Empty text gives no lines, but an empty paragraph gives an empty one: "a\n" yields "a" and "". A
// width of zero or less turns wrapping off.
std::vector<std::string> Text::Lines(float wrapWidth) const {
  std::vector<std::string> lines;
  if (_text.empty()) return lines;
  const Font& font = *GetFont();
  float size = static_cast<float>(_fontSize);
  bool wrap = _horizontal == HorizontalWrapMode::Wrap && wrapWidth > 0.0f;
  auto fits = [&](const std::string& s) { return font.MeasureWidth(s, size) <= wrapWidth + 1e-3f; };
  std::size_t start = 0;
  while (true) {
    std::size_t end = _text.find('\n', start);
    std::string paragraph = _text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!wrap) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      // Tells a line that began with an empty word from one not begun, which preserves leading
      // spaces.
      bool lineStarted = false;
      std::size_t w = 0;
      // The bound includes the size itself, so a trailing space produces a last, empty word.
      while (w <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', w);
        std::string word = paragraph.substr(w, space == std::string::npos ? std::string::npos : space - w);
        std::string candidate = lineStarted ? line + " " + word : word;
        if (fits(candidate)) {
          line = std::move(candidate);
          lineStarted = true;
        } else {
          if (lineStarted) lines.push_back(line);
          // A word wider than the line is broken between characters.
          std::u32string cps = DecodeUtf8(word);
          line.clear();
          std::string piece;
          // With equal characters and room for three, "aa bbbb" becomes "aa", "bbb" and "b"; the
          // last piece stays open for the next word. A character too wide on its own is still
          // placed, so the loop advances.
          for (std::size_t i = 0, byte = 0; i < cps.size(); ++i) {
            // UTF-8 continuation bytes start with the bits 10 and are counted in, so a character
            // is not cut apart.
            std::size_t len = 1;
            while (byte + len < word.size() && (static_cast<unsigned char>(word[byte + len]) >> 6) == 0x2) ++len;
            std::string next = piece + word.substr(byte, len);
            if (!piece.empty() && !fits(next)) {
              lines.push_back(piece);
              piece = word.substr(byte, len);
            } else {
              piece = std::move(next);
            }
            byte += len;
          }
          line = piece;
          lineStarted = true;
        }
        if (space == std::string::npos) break;
        w = space + 1;
      }
      lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The spacing scales only the steps after the first line: height 20, spacing 1.5 and three lines
// give 20 + 2 x 30 = 80.
float Text::HeightOfLines(int lines) const {
  if (lines <= 0) return 0.0f;
  float lineHeight = GetFont()->LineHeight(static_cast<float>(_fontSize));
  return lineHeight + lineHeight * _lineSpacing * static_cast<float>(lines - 1);
}

float Text::PreferredWidth() const {
  if (_preferredWidth < 0.0f) {
    float widest = 0.0f;
    for (auto& line : Lines(0.0f)) widest = std::max(widest, GetFont()->MeasureWidth(line, static_cast<float>(_fontSize)));
    _preferredWidth = widest;
  }
  return _preferredWidth;
}

// Not cached, because the line count depends on the rectangle's width.
float Text::PreferredHeight() const {
  float width = Rect() ? Rect()->Size().x : 0.0f;
  return HeightOfLines(static_cast<int>(Lines(width).size()));
}

std::vector<TextLine> Text::Layout() const {
  engine::ui::Rect box = Rect() ? Rect()->GetRect() : engine::ui::Rect{};
  auto lines = Lines(box.size.x);
  const Font& font = *GetFont();
  float size = static_cast<float>(_fontSize);
  float lineHeight = font.LineHeight(size);
  float step = lineHeight * _lineSpacing;
  if (_vertical == VerticalWrapMode::Truncate) {
    // Only whole lines that fit.
    std::size_t fit = box.size.y + 1e-3f < lineHeight ? 0 : static_cast<std::size_t>((box.size.y - lineHeight) / step + 1e-3f) + 1;
    // A box 70 high with line height 20 and step 30 has room for 50 / 30, cut to 1, plus the first
    // line: 2.
    if (lines.size() > fit) lines.resize(fit);
  }
  float height = HeightOfLines(static_cast<int>(lines.size()));
  // The alignment values run row by row, three to a row: 5 gives column 2 (right, 1.0) and row 1
  // (middle, 0.5).
  int a = static_cast<int>(_alignment);
  float alignX = static_cast<float>(a % 3) * 0.5f;
  float alignY = static_cast<float>(a / 3) * 0.5f;  // 0 top, 1 bottom
  float top = box.Max().y - (box.size.y - height) * alignY;
  std::vector<TextLine> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.width = font.MeasureWidth(lines[i], size);
    // With y up, the baseline lies one ascent below the line's top, and later lines step
    // downwards.
    line.baseline = {box.min.x + (box.size.x - line.width) * alignX, top - font.Ascent(size) - step * static_cast<float>(i)};
    line.text = std::move(lines[i]);
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace engine::ui
