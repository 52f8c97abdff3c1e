/*
 * Checks where layout groups and a content size fitter put rectangles, and which points an image
 * covers. The layout tables share one shape: set up a container with a group and children, rebuild
 * the layout at once, then compare with hand-worked numbers. Groups and children must be in place
 * before the rebuild, since that is what computes the placement. One test steps the driver by a
 * frame instead, to show that changes are picked up without an explicit rebuild. The fill and
 * aspect tests use only the canvas and ask an image directly.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

namespace engine_ui_test {
namespace {

class LayoutTest : public UiTest {
 public:
  LayoutTest() : canvas(MakeCanvas("Canvas")) {}

  // A 500 x 800 container centred on the screen; its rectangle spans (-250, -400) to (250, 400).
  RectTransform& Container() { return MakeRect("Container", &canvas.Object(), {0, 0}, {500, 800}); }
  // The sizes count only on an axis the group leaves to the child; elsewhere the layout overwrites
  // them, hence the 1 x 1 sizes in some builders. The returned pointers own nothing.
  std::vector<RectTransform*> Children(RectTransform& parent, const std::vector<glm::vec2>& sizes) {
    std::vector<RectTransform*> out;
    for (std::size_t i = 0; i < sizes.size(); ++i) out.push_back(&MakeRect("Item" + std::to_string(i), &parent.Object(), {0, 0}, sizes[i]));
    return out;
  }

  Canvas& canvas;
};

struct LayoutCase {
  const char* name;
  // Builds the layout in the container and returns the rectangles to check.
  std::function<std::vector<RectTransform*>(LayoutTest&, RectTransform&)> build;
  // Each is a lower-left corner and a size, with y upwards, in the order in which the builder
  // returns its rectangles.
  std::vector<Rect> expected;  // in the container's space
};

class LayoutCases : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, RebuildPlacesTheChildren) {
  const LayoutCase& c = GetParam();
  RectTransform& container = Container();
  auto rects = c.build(*this, container);
  LayoutRebuilder::ForceRebuildLayoutImmediate(container);
  ASSERT_EQ(rects.size(), c.expected.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE("rect " + std::to_string(i));
    ExpectNear(rects[i]->RectInParent().min, c.expected[i].min);
    ExpectNear(rects[i]->RectInParent().size, c.expected[i].size);
  }
}

std::vector<RectTransform*> TwoColumnGrid(LayoutTest& t, RectTransform& container) {
  auto& grid = container.Object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({200, 100});
  grid.SetSpacing({20, 10});
  // Left, right, top, bottom. The first cell starts at x = -250 + 10 = -240 and its bottom is at
  // 400 - 5 - 100 = 295. The next column is 200 + 20 further right, the next row 100 + 10 lower.
  grid.SetPadding({10, 0, 5, 0});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  auto items = t.Children(container, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  items[2]->Object().SetActive(false);  // skipped: the others close up
  // Dropped from the list as well, so that the remaining five line up with the five expected
  // rectangles in rows of two, two and one.
  items.erase(items.begin() + 2);
  return items;
}

std::vector<RectTransform*> SectionsWithTheirOwnHeights(LayoutTest& t, RectTransform& container) {
  auto& group = container.Object().AddComponent<VerticalLayoutGroup>();
  // With height neither controlled nor expanded the group only stacks. The first section runs from
  // 400 - 10 = 390 down to -290, the second from -310 to -710. That is past the container's bottom
  // at -400, and nothing is shrunk to fit.
  group.SetChildControlHeight(false);
  group.SetChildForceExpandHeight(false);
  // The group sets the width, so children created with width 0 end up 500 wide.
  group.SetChildControlWidth(true);
  group.SetChildForceExpandWidth(true);
  group.SetSpacing(20);
  group.SetPadding({0, 0, 10, 0});
  // Heights set by code, as the books screen sets its sections: rows x row height + 150.
  return t.Children(container, {{0, 530 + 150}, {0, 250 + 150}});
}

std::vector<RectTransform*> CentredRow(LayoutTest& t, RectTransform& container) {
  container.SetSizeDelta({400, 100});
  auto& row = container.Object().AddComponent<HorizontalLayoutGroup>();
  row.SetChildControlWidth(false);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  row.SetSpacing(10);
  // The row needs 50 + 60 + 70 + 2 * 10 = 200 of the 400, so it starts at x = -100 and the other
  // two follow at -40 and 30. Each child is centred by its own height: the 40 tall one starts at y
  // = -20.
  row.SetChildAlignment(TextAnchor::MiddleCenter);
  return t.Children(container, {{50, 40}, {60, 20}, {70, 30}});
}

std::vector<RectTransform*> FlexibleShare(LayoutTest& t, RectTransform& container) {
  container.SetSizeDelta({400, 100});
  auto& row = container.Object().AddComponent<HorizontalLayoutGroup>();
  row.SetChildForceExpandWidth(false);
  row.SetPadding({5, 5, 0, 0});
  auto items = t.Children(container, {{1, 1}, {1, 1}});
  items[0]->Object().AddComponent<LayoutElement>().SetPreferredWidth(100);
  auto& flexible = items[1]->Object().AddComponent<LayoutElement>();
  flexible.SetPreferredWidth(50);
  // The inner width is 400 - 10 = 390 and the preferred widths take 150. The remaining 240 goes to
  // this child, 50 + 240 = 290, because the other one has no flexible width.
  flexible.SetFlexibleWidth(1);
  return items;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutCases,
    ::testing::Values(
        LayoutCase{"TwoColumnGrid",
                   TwoColumnGrid,
                   {{{-240, 295}, {200, 100}}, {{-20, 295}, {200, 100}}, {{-240, 185}, {200, 100}}, {{-20, 185}, {200, 100}},
                    {{-240, 75}, {200, 100}}}},
        LayoutCase{"VerticalStackOfSections", SectionsWithTheirOwnHeights, {{{-250, -290}, {500, 680}}, {{-250, -710}, {500, 400}}}},
        LayoutCase{"CentredRowKeepsChildSizes",
                   CentredRow,
                   {{{-100, -20}, {50, 40}}, {{-40, -10}, {60, 20}}, {{30, -15}, {70, 30}}}},
        LayoutCase{"FlexibleChildTakesTheRest", FlexibleShare, {{{-195, -50}, {100, 100}}, {{-95, -50}, {290, 100}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitterCase {
  const char* name;
  int children;
  float expectedHeight;
};

class ContentFitterCases : public LayoutTest, public ::testing::WithParamInterface<FitterCase> {};

TEST_P(ContentFitterCases, GridContentTakesThePreferredHeightOfItsRows) {
  RectTransform& content = Container();
  // Anchor and pivot both sit on the top edge, so the top stays at the screen's 1920 while the
  // fitter changes the height.
  content.SetAnchors({0.5f, 1}, {0.5f, 1});
  content.SetPivot({0.5f, 1});
  auto& grid = content.Object().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({200, 100});
  grid.SetSpacing({0, 10});
  grid.SetPadding({0, 0, 20, 20});
  // The column count is left at its default, and the expected heights rest on that being two.
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Children(content, std::vector<glm::vec2>(GetParam().children, glm::vec2(1, 1)));
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  EXPECT_NEAR(content.Size().y, GetParam().expectedHeight, 1e-3f);
  EXPECT_NEAR(content.ScreenRect().Max().y, 1920, 1e-3f);  // grows downwards from the top
}

// The height is 40 of padding, 100 per row and 10 between rows. Five children make three rows: 40
// + 300 + 20 = 360.
INSTANTIATE_TEST_SUITE_P(Table, ContentFitterCases,
                         ::testing::Values(FitterCase{"Empty", 0, 30},  // padding only, less one spacing
                                           FitterCase{"OneRow", 2, 140}, FitterCase{"ThreeRowsLastHalfFull", 5, 360},
                                           FitterCase{"FortyCards", 40, 40 + 20 * 100 + 19 * 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, AStackOfSectionsFitsItsContentAndFollowsHeightChangesByTheNextFrame) {
  RectTransform& content = Container();
  content.SetPivot({0.5f, 1});
  auto& group = content.Object().AddComponent<VerticalLayoutGroup>();
  group.SetChildControlHeight(false);
  group.SetChildForceExpandHeight(false);
  group.SetSpacing(20);
  content.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto sections = Children(content, {{500, 680}, {500, 400}, {500, 300}});
  sections[2]->Object().SetActive(false);
  driver.Step();
  EXPECT_NEAR(content.Size().y, 680 + 20 + 400, 1e-3f);

  // No rebuild is requested after these two changes; the next step has to notice the new height
  // and the newly active section by itself.
  sections[1]->SetSizeDelta({500, 250});
  sections[2]->Object().SetActive(true);
  driver.Step();
  EXPECT_NEAR(content.Size().y, 680 + 250 + 300 + 40, 1e-3f);
  // With the pivot on the top edge, y counts down from 0, so the last section's bottom lies at
  // minus the full height, -1270.
  ExpectNear(sections[2]->RectInParent().min, {-250, -(680 + 250 + 300 + 40.0f)});
}

TEST_F(LayoutTest, TextIsMeasuredWithTheFontsMetrics) {
  RectTransform& column = Container();
  auto& group = column.Object().AddComponent<VerticalLayoutGroup>();
  group.SetChildForceExpandHeight(false);
  group.SetChildForceExpandWidth(false);
  auto& label = MakeRect("Label", &column.Object()).Object().AddComponent<Text>();
  label.SetFontSize(40);
  label.SetText("Complete more levels");
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);

  const Font& font = *Font::Default();
  // DejaVu Sans: 2048 units per em, ascent 1901, descent 483, no line gap.
  EXPECT_NEAR(font.LineHeight(2048), 2384.0f, 0.01f);
  EXPECT_NEAR(font.Ascent(2048), 1901.0f, 0.01f);
  float width = font.MeasureWidth("Complete more levels", 40);
  // The size check below compares the label with this same measurement, so a range fixed in
  // advance is needed to catch a measurement that is itself wrong.
  EXPECT_GT(width, 400.0f);
  EXPECT_LT(width, 460.0f);
  ExpectNear(label.Rect()->Size(), {width, font.LineHeight(40)});

  // Narrower than the text: the group gives it the width it has, and it wraps to two lines.
  column.SetSizeDelta({width * 0.6f, 800});
  // The label now takes the column's width, and its height must be worked out from that width. At
  // 0.6 of the text's width one line is too short, while two are enough.
  group.SetChildForceExpandWidth(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  EXPECT_NEAR(label.Rect()->Size().y, label.HeightOfLines(2), 1e-3f);
}

struct FillCase {
  const char* name;
  Image::Type type;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  glm::vec2 uv;
  bool covered;
};

class FillCoverageCases : public LayoutTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillCoverageCases, FilledImageCoversItsShare) {
  const FillCase& c = GetParam();
  Image& image = MakeImage("Fill", canvas.Object(), {540, 960}, {100, 100});
  image.SetType(c.type);
  image.SetFillMethod(c.method);
  image.SetFillOrigin(c.origin);
  image.SetFillClockwise(c.clockwise);
  image.SetFillAmount(c.amount);
  // Turns the fraction of the rectangle into an offset from the centre of the 100 x 100 image:
  // (0.2, 0.5) becomes (-30, 0).
  EXPECT_EQ(image.Covers(c.uv * 100.0f - glm::vec2(50)), c.covered);
}

using T = Image::Type;
using M = Image::FillMethod;
// Origins are numbered per fill method, so 0 means left, bottom or radial bottom depending on the
// method it is passed with.
constexpr int kLeft = 0, kRight = 1, kBottom = 0, kTop = 1, kRadialBottom = 0, kRadialTop = 2;

// Radial amounts are shares of a full turn: 0.2 is 72 degrees. The point (0.7, 0.9) is (20, 40)
// from the centre, about 27 degrees clockwise from the top, so it is inside; (0.9, 0.5) is at 90
// degrees, past the end. Clockwise from the bottom reaches the left side first, so a half turn
// covers the left and not the right.
INSTANTIATE_TEST_SUITE_P(
    Table, FillCoverageCases,
    ::testing::Values(FillCase{"BarFromLeftInside", T::Filled, M::Horizontal, kLeft, true, 0.3f, {0.2f, 0.5f}, true},
                      FillCase{"BarFromLeftBeyond", T::Filled, M::Horizontal, kLeft, true, 0.3f, {0.4f, 0.5f}, false},
                      FillCase{"BarFromRight", T::Filled, M::Horizontal, kRight, true, 0.3f, {0.8f, 0.5f}, true},
                      FillCase{"BarFromRightBeyond", T::Filled, M::Horizontal, kRight, true, 0.3f, {0.6f, 0.5f}, false},
                      FillCase{"ColumnFromBottom", T::Filled, M::Vertical, kBottom, true, 0.5f, {0.5f, 0.25f}, true},
                      FillCase{"ColumnFromBottomBeyond", T::Filled, M::Vertical, kBottom, true, 0.5f, {0.5f, 0.75f}, false},
                      FillCase{"ColumnFromTop", T::Filled, M::Vertical, kTop, true, 0.25f, {0.5f, 0.9f}, true},
                      // A wheel slice: a fifth, clockwise from the top.
                      FillCase{"SliceClockwiseFromTop", T::Filled, M::Radial360, kRadialTop, true, 0.2f, {0.7f, 0.9f}, true},
                      FillCase{"SliceClockwiseNotLeft", T::Filled, M::Radial360, kRadialTop, true, 0.2f, {0.3f, 0.9f}, false},
                      FillCase{"SliceClockwisePastItsEnd", T::Filled, M::Radial360, kRadialTop, true, 0.2f, {0.9f, 0.5f}, false},
                      FillCase{"SliceCounterClockwise", T::Filled, M::Radial360, kRadialTop, false, 0.2f, {0.3f, 0.9f}, true},
                      FillCase{"HalfFromBottomClockwiseReachesLeft", T::Filled, M::Radial360, kRadialBottom, true, 0.5f,
                               {0.2f, 0.5f}, true},
                      FillCase{"HalfFromBottomClockwiseNotRight", T::Filled, M::Radial360, kRadialBottom, true, 0.5f,
                               {0.8f, 0.5f}, false},
                      FillCase{"EmptyCoversNothing", T::Filled, M::Radial360, kRadialTop, true, 0.0f, {0.5f, 0.5f}, false},
                      FillCase{"SimpleIgnoresTheAmount", T::Simple, M::Horizontal, kLeft, true, 0.0f, {0.9f, 0.9f}, true},
                      FillCase{"OutsideTheRectangle", T::Simple, M::Horizontal, kLeft, true, 1.0f, {1.1f, 0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  Image& image = MakeImage("Icon", canvas.Object(), {540, 960}, {100, 100});
  image.SetSprite(std::make_shared<Sprite>(Sprite::Shape::Rectangle, glm::vec4(1), 200, 100));
  EXPECT_TRUE(image.Covers({0, 40}));
  // Fitting 200 x 100 into 100 x 100 gives 100 x 50, so only y -25 to 25 is drawn: 40 falls
  // outside and 20 stays inside.
  image.SetPreserveAspect(true);
  EXPECT_FALSE(image.Covers({0, 40}));
  EXPECT_TRUE(image.Covers({0, 20}));
  ExpectNear(image.DrawnRect().size, {100, 50});
  // The preferred width comes from the sprite's own 200, not from the 100 that is drawn.
  EXPECT_EQ(LayoutUtility::GetPreferredWidth(*image.Rect()), 200.0f);
}

}  // namespace
}  // namespace engine_ui_test
