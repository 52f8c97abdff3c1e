// The layout check the window tests run on every shot, on small screens built here: each kind of
// fault is reported, and what lies under a popup's backdrop is left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Assets/Screens/ScreenKit.h"
#include "engine/core/Screen.h"
#include "harness/GameHarness.h"
#include "harness/ScreenLayout.h"

namespace {

using namespace Assets::Screens;
namespace Look = Assets::Look;

// One small screen and the faults expected from it. An empty list means the screen must pass
// without a single report.
struct LayoutCase {
  const char* name;
  std::function<void(engine::SceneObject&)> build;
  std::vector<std::string> faults;  // a part of each reported line, in order
};

// Holds no state: each case builds its own harness and screen in the test body, so no objects
// carry over from one case to the next.
class ScreenLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayoutCases, ReportsWhatAPlayerCouldNotReadOrPress) {
  forgerun::testing::GameHarness::Options options;
  // Half of the units the cases are laid out in: the button of 200x120 is reported as 100x60.
  options.screen = glm::ivec2(540, 960);
  forgerun::testing::GameHarness game(options);
  auto root = Root("Screen", 10);
  GetParam().build(*root);
  // The template takes over the root, so root must not be used after this line.
  engine::Instantiate(*Template(std::move(root)));
  const auto faults = forgerun::testing::LayoutFaults(game.Engine(), {540.0f, 960.0f});
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  // Stops here on a wrong count, since the loop indexes both lists together. The joined text shows
  // every reported line, whichever check fails.
  ASSERT_EQ(faults.size(), GetParam().faults.size()) << all;
  for (std::size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(GetParam().faults[i]), std::string::npos) << all;
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenLayoutCases,
    ::testing::Values(
        LayoutCase{"ACleanScreen",
                   [](engine::SceneObject& r) {
                     Button(r, "Play", Anchor::Bottom, {0, 200}, {500, 160}, "PLAY");
                     Label(r, "Title", Anchor::Top, {0, -200}, {800, 120}, "LEVELS", Look::FontSize::Heading);
                   },
                   {}},
        LayoutCase{"OverlappingButtonsAndACoveredCaption",
                   [](engine::SceneObject& r) {
                     // Left spans -200 to 200 and Right 50 to 450, so they share 150 units. That
                     // gives two lines: the later button covers Left's caption, and the two
                     // controls overlap.
                     Button(r, "Left", Anchor::Centre, {0, 0}, {400, 160}, "LEFT");
                     Button(r, "Right", Anchor::Centre, {250, 0}, {400, 160}, "RIGHT");
                   },
                   {"Screen/Left/Text \"LEFT\"", "controls Screen/Left"}},
        LayoutCase{"ATextTooWideAButtonOffTheEdgeACaptionAtItsEdges",
                   [](engine::SceneObject& r) {
                     Label(r, "Wide", Anchor::Top, {0, -200}, {200, 80}, "much too wide for it", Look::FontSize::Body);
                     // Centred on the right edge: x runs from 540 - 50 = 490 to 590, past the 540
                     // wide window, and y starts at 150 - 30 = 120. The empty caption keeps it to
                     // one fault.
                     Button(r, "Off", Anchor::BottomRight, {0, 300}, {200, 120}, "");
                     Button(r, "Tight", Anchor::TopLeft, {300, -600}, {150, 80}, "TIGHT", Look::Palette::Button,
                            Look::FontSize::Body);
                   },
                   {"Wide \"much too wide for it\" overflows", "control Screen/Off [490,120 100x60] leaves the window",
                    "Tight/Text \"TIGHT\""}},
        LayoutCase{"UnderAPopupsBackdropNothingCounts",
                   [](engine::SceneObject& r) {
                     // The same overlapping pair as in the second case, now without a report
                     // because the popup fills the screen above it.
                     Button(r, "Left", Anchor::Centre, {0, 0}, {400, 160}, "LEFT");
                     Button(r, "Right", Anchor::Centre, {250, 0}, {400, 160}, "RIGHT");
                     auto& popup = Fill(r, "Popup");
                     Image(popup, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
                     Button(popup, "Ok", Anchor::Bottom, {0, 200}, {400, 160}, "OK");
                   },
                   {}},
        LayoutCase{"UnderASeeThroughVeilTheCoveredTextsDoNotCountButTheVeilsOwnDo",
                   [](engine::SceneObject& r) {
                     // The veil over Day is no fault, but the badge is. It spans 0 to 120 across
                     // and -60 to 60 in height, which hits Claimed in the middle of the cell and
                     // stays below Day, whose box starts at 80.
                     auto& cell = Child(r, "Cell", Anchor::Centre, {0, 0}, {300, 300});
                     Label(cell, "Day", Anchor::Top, {0, -40}, {260, 60}, "Day 1", Look::FontSize::Caption);
                     auto& mark = Fill(cell, "Mark");
                     Image(mark, glm::vec4(0.1f, 0.1f, 0.2f, 0.75f));
                     Label(mark, "Claimed", Anchor::Centre, {0, 0}, {260, 80}, "Claimed", Look::FontSize::Caption);
                     // Over the veil's own text: that counts.
                     Image(Child(r, "Badge", Anchor::Centre, {60, 0}, {120, 120}), glm::vec4(1.0f));
                   },
                   {"Mark/Claimed \"Claimed\""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
