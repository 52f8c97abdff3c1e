#pragma once
// A text element: a string drawn in a font at a size, aligned in its rectangle, wrapped or
// overflowing horizontally, truncated or overflowing vertically. It is measured with the real
// font's metrics (DejaVu Sans unless set), so layouts that depend on texts work headless; its
// preferred width is the unwrapped width of its widest line, its preferred height that of its
// lines wrapped at the current width.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLine {
  std::string text;
  float width = 0.0f;
  // Where the line's baseline starts, in the element's own space (pivot at the origin).
  glm::vec2 baseline{0.0f};
};

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  // The default font when none was set.
  const std::shared_ptr<Font>& GetFont() const;
  void SetFont(std::shared_ptr<Font> font);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  HorizontalWrapMode HorizontalOverflow() const { return _horizontal; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return _vertical; }
  void SetVerticalOverflow(VerticalWrapMode mode) { _vertical = mode; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  float MinWidth() const override { return 0.0f; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0.0f; }
  float PreferredHeight() const override;

  // The lines at a wrap width (no wrapping when the width is 0 or less or overflow is on).
  std::vector<std::string> Lines(float wrapWidth) const;
  // The height of n lines.
  float HeightOfLines(int lines) const;
  // The lines as drawn in the rectangle: wrapped, truncated, aligned.
  std::vector<TextLine> Layout() const;

 private:
  void Changed();

  std::string _text;
  int _fontSize = 14;
  mutable std::shared_ptr<Font> _font;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
  float _lineSpacing = 1.0f;
  mutable float _preferredWidth = -1.0f;
};

// Draws a graphic's outline: a copy offset by the distance in the effect colour.
class Outline : public UiBehaviour {
 public:
  const glm::vec4& EffectColor() const { return _color; }
  void SetEffectColor(const glm::vec4& color) { _color = color; }
  const glm::vec2& EffectDistance() const { return _distance; }
  void SetEffectDistance(glm::vec2 distance) { _distance = distance; }

 private:
  glm::vec4 _color{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 _distance{1.0f, -1.0f};
};

}  // namespace engine::ui
