/*
 * Checks how a canvas turns screen pixels into reference units and how nested canvases sort. A
 * table of screen sizes drives one parameterized test, which lays the canvas out on demand. The
 * resize test instead steps the driver for a frame, so it also covers the update that happens
 * without a forced one. The sorting test needs no layout at all.
 */
#include "tests/engine/ui/UiTestSupport.h"

namespace engine_ui_test {
namespace {

struct ScalerCase {
  const char* name;
  int width, height;
  // 0 follows the width ratio, 1 the height ratio; values between blend the logarithms of both.
  // For 1920 x 1080 at 0.69 the ratios are 16/9 and 9/16, giving (16/9)^(0.31 - 0.69), about
  // 0.8036.
  float match;
  float expectedScale;
  // Expand ignores `match`: 600 x 1300 with match 1 would give 1300/1920 = 0.677, but the smaller
  // ratio 600/1080 = 0.556 is expected.
  bool expand = false;
};

class CanvasScalerCases : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerCases, RootCanvasCoversTheScreenInReferenceUnits) {
  const ScalerCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  Canvas& canvas = MakeCanvas("Canvas");
  canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
  if (c.expand) canvas.GetComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas.ScaleFactor(), c.expectedScale, 1e-4f);
  auto& rect = *RectTransform::Of(canvas.Object());
  // The size is in reference units, the screen rect below in pixels: 768 x 1024 at scale 0.5333 is
  // 1440 x 1920 units.
  ExpectNear(rect.Size(), glm::vec2(c.width, c.height) / c.expectedScale, 1e-2f);
  ExpectNear(rect.ScreenRect().min, {0, 0}, 1e-2f);
  ExpectNear(rect.ScreenRect().Max(), glm::vec2(c.width, c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScalerCases,
                         ::testing::Values(ScalerCase{"Reference", 1080, 1920, 0.0f, 1.0f},
                                           ScalerCase{"HalfSizeByWidth", 540, 960, 0.0f, 0.5f},
                                           ScalerCase{"WiderScreenMatchesWidth", 1440, 1920, 0.0f, 4.0f / 3.0f},
                                           ScalerCase{"WiderScreenMatchesHeight", 1440, 1920, 1.0f, 1.0f},
                                           // 2^(0.5 log2(4/3) + 0.5 log2(1)) = sqrt(4/3)
                                           ScalerCase{"HalfwayBlendsInLogSpace", 1440, 1920, 0.5f, 1.1547005f},
                                           ScalerCase{"LandscapeWithTheSettingsMatch", 1920, 1080, 0.69f, 0.8036123f},
                                           // The smaller ratio: the reference fits wholly on the screen.
                                           ScalerCase{"ExpandFitsATabletByItsHeight", 768, 1024, 0.0f, 1024.0f / 1920.0f, true},
                                           ScalerCase{"ExpandFitsATallPhoneByItsWidth", 600, 1300, 1.0f, 600.0f / 1080.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AnElementAnchoredToACornerFollowsAScreenResizeByTheNextFrame) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& badge = MakeRect("Badge", &canvas.Object(), {-20, -20}, {100, 60});
  badge.SetAnchors({1, 1}, {1, 1});
  // With anchor and pivot both in the top right corner, the position is that corner's margin: 1080
  // - 20 = 1060 and 1920 - 20 = 1900.
  badge.SetPivot({1, 1});
  ExpectNear(badge.ScreenRect().Max(), {1060, 1900});

  Screen::SetSize(540, 960);
  driver.Step();
  // Half the pixels per reference unit: margins and size halve too.
  ExpectNear(badge.ScreenRect().Max(), {530, 950});
  ExpectNear(badge.ScreenRect().size, {50, 30});
}

TEST_F(UiTest, NestedCanvasesShareTheirRootsOrderUnlessTheyOverride) {
  Canvas& root = MakeCanvas("Root", 10);
  RectTransform& nestedRect = MakeRect("Nested", &root.Object());
  Canvas& nested = nestedRect.Object().AddComponent<Canvas>();
  // The nested canvas's own order is kept but has no effect until overriding is switched on.
  nested.SetSortingOrder(40);
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(&nested.RootCanvas(), &root);
  EXPECT_EQ(nested.EffectiveSortingOrder(), 10);
  nested.SetOverrideSorting(true);
  EXPECT_EQ(nested.EffectiveSortingOrder(), 40);
}

}  // namespace
}  // namespace engine_ui_test
