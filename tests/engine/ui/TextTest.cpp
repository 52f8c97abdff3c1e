/*
 * Checks how text is broken into lines and placed in its rectangle. Each test builds a label on a
 * fresh canvas and compares its lines or layout with widths, ascents and line heights measured
 * from the default font. Sizes are thus derived from the font rather than written as pixels, so
 * the checks hold whatever its metrics are.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Text.h"

namespace engine_ui_test {
namespace {

class TextTest : public UiTest {
 public:
  TextTest() : canvas(MakeCanvas("Canvas")) {}

  // The size of 40 must match the 40 passed to the font's measuring calls in the tests, or their
  // expected values no longer apply.
  Text& MakeText(const std::string& s, glm::vec2 size) {
    Text& text = MakeRect("Text", &canvas.Object(), {0, 0}, size).Object().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText(s);
    return text;
  }
  Canvas& canvas;
};

TEST_F(TextTest, AMissingFontFailsNamingItsPath) {
  try {
    Font::Load("/nonexistent/NoSuchFont.ttf");
    FAIL() << "expected a failure";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
  }
}

TEST_F(TextTest, WrapsAtWordsThenBetweenCharactersAndKeepsLineBreaks) {
  const Font& font = *Font::Default();
  // One unit of slack lets the first two words fit on a line despite rounding, while the third has
  // to wrap.
  Text& text = MakeText("MULTIPLY & UNLOCK\nok", {font.MeasureWidth("MULTIPLY &", 40) + 1, 400});
  EXPECT_EQ(text.Lines(text.Rect()->Size().x), (std::vector<std::string>{"MULTIPLY &", "UNLOCK", "ok"}));
  // A width of zero turns wrapping off, leaving just the explicit break.
  EXPECT_EQ(text.Lines(0), (std::vector<std::string>{"MULTIPLY & UNLOCK", "ok"}));
  // No whole word fits here, so the first word is split between characters after its fourth
  // letter.
  float narrow = font.MeasureWidth("MULT", 40) + 1;
  EXPECT_EQ(text.Lines(narrow).front(), "MULT");
  text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(text.Lines(narrow).size(), 2u);
}

struct AlignCase {
  const char* name;
  TextAnchor alignment;
  float expectedX;  // of the line's start, as a share of the free width
  float expectedTop;  // of the line box, as a share of the free height from the top
};

class AlignmentCases : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentCases, TheLineSitsWhereTheAlignmentSays) {
  Text& text = MakeText("Level 6", {400, 200});
  text.SetAlignment(GetParam().alignment);
  auto lines = text.Layout();
  ASSERT_EQ(lines.size(), 1u);
  const Font& font = *Font::Default();
  // Layout coordinates start at the rectangle's centre with y upwards, so a 400 x 200 box runs
  // from -200 to 200 and from 100 down to -100. For the middle case the line starts at -200 plus
  // half the free width, and its baseline lies half the free height plus one ascent below 100.
  float freeWidth = 400 - lines[0].width;
  float freeHeight = 200 - font.LineHeight(40);
  EXPECT_NEAR(lines[0].baseline.x, -200 + freeWidth * GetParam().expectedX, 1e-3f);
  EXPECT_NEAR(lines[0].baseline.y, 100 - freeHeight * GetParam().expectedTop - font.Ascent(40), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, AlignmentCases,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, TruncationKeepsTheWholeLinesThatFit) {
  const Font& font = *Font::Default();
  // Room for two and a half lines: the third would be cut, so it is dropped whole until overflow
  // is allowed.
  Text& text = MakeText("a\nb\nc\nd", {200, font.LineHeight(40) * 2.5f});
  EXPECT_EQ(text.Layout().size(), 2u);
  text.SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(text.Layout().size(), 4u);
  EXPECT_NEAR(text.PreferredHeight(), font.LineHeight(40) * 4, 1e-3f);
}

}  // namespace
}  // namespace engine_ui_test
