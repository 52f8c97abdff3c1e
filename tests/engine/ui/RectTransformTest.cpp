/*
 * Checks how anchors, pivot, size and anchored position combine into a place on screen, and how
 * they respond when the parent changes. The tests build small trees under one canvas, change a
 * value and compare the result with hand-worked numbers, nearly all without stepping a frame. The
 * same object can also be moved through its base Transform, so several tests write through one
 * view and read through the other. The canvas is centred on a 1080 x 1920 screen, so its middle is
 * (540, 960).
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/ObjectTemplate.h"

namespace engine_ui_test {
namespace {

class RectTransformTest : public UiTest {
 public:
  RectTransformTest() : canvas(MakeCanvas("Canvas")) {}
  Canvas& canvas;
};

TEST_F(RectTransformTest, PivotMoveKeepsAnchoredPositionAndMovingBackShiftsLocalPosition) {
  RectTransform& rect = MakeRect("Box", &canvas.Object(), {10, 20}, {200, 100});
  rect.SetPivot({0, 0});
  Rect before = rect.ScreenRect();
  glm::vec3 localBefore = rect.LocalPosition();
  ExpectNear(before.min, {550, 980});

  rect.SetPivot({0.5f, 0.5f});
  ExpectNear(rect.AnchoredPosition(), {10, 20});
  // The anchored position stays, so the rectangle shifts by half its size: (550, 980) - (100, 50).
  ExpectNear(rect.ScreenRect().min, {450, 930});  // the picture moved around the new pivot

  // Moving it back without moving the picture, as the game's pivot utility does.
  glm::vec2 d = (glm::vec2(0, 0) - glm::vec2(0.5f, 0.5f)) * rect.Size() * rect.LocalScale().x;
  Transform& t = rect;
  // d is (-0.5, -0.5) * (200, 100) = (-100, -50), so the position moves by (100, 50). The write
  // goes through the base Transform, yet it must reach the anchored position, which becomes (110,
  // 70).
  t.SetLocalPosition({localBefore.x - d.x, localBefore.y - d.y, localBefore.z});
  ExpectNear(glm::vec2(rect.LocalPosition()) - glm::vec2(localBefore), {100, 50});
  ExpectNear(rect.ScreenRect().min, before.min);
  ExpectNear(rect.AnchoredPosition(), {110, 70});
}

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Lower-left corner and size, measured from the centre of the parent, whose 400 x 300 span
  // (-200, -150) to (200, 150).
  glm::vec2 expectedMin, expectedSize;
};

class RectCases : public RectTransformTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, RectInParentFollowsAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  RectTransform& parent = MakeRect("Parent", &canvas.Object(), {0, 0}, {400, 300});
  RectTransform& rect = MakeRect("Child", &parent.Object());
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);
  Rect r = rect.RectInParent();
  ExpectNear(r.min, c.expectedMin);
  ExpectNear(r.size, c.expectedSize);
  // The parent sits at the screen's centre, unscaled.
  ExpectNear(rect.ScreenRect().min, c.expectedMin + glm::vec2(540, 960));
}

// The size is the span between the anchors plus the size delta, and the anchored position runs
// from the anchor point to the pivot. OffCentrePivotInStretch: the size is (400 - 40, 300 - 40) =
// (360, 260), the pivot lies at (-200 + 10, 150 - 10) = (-190, 140), and being the top-left corner
// it puts the minimum at y = 140 - 260 = -120.
INSTANTIATE_TEST_SUITE_P(
    Table, RectCases,
    ::testing::Values(RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {100, 50}},
                      RectCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -140}, {380, 280}},
                      RectCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {140, 100}, {50, 40}},
                      RectCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {-200, -145}, {400, 60}},
                      RectCase{"OffCentrePivotInStretch", {0, 0}, {1, 1}, {0, 1}, {10, -10}, {-40, -40}, {-190, -120}, {360, 260}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, OffsetsSetTheCornersRelativeToTheAnchors) {
  RectTransform& parent = MakeRect("Parent", &canvas.Object(), {0, 0}, {400, 300});
  RectTransform& rect = MakeRect("Child", &parent.Object());
  rect.SetAnchors({0, 0}, {1, 1});
  // Each offset counts from its own anchor: the minimum is (-200 + 10, -150 + 20), the maximum
  // (200 - 30, 150 - 40).
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  ExpectNear(rect.RectInParent().min, {-190, -130});
  ExpectNear(rect.RectInParent().Max(), {170, 110});
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndPivot) {
  RectTransform& parent = MakeRect("Parent", &canvas.Object(), {0, 0}, {400, 300});
  RectTransform& corner = MakeRect("Corner", &parent.Object(), {-10, -10}, {50, 40});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  RectTransform& fill = MakeRect("Fill", &parent.Object(), {0, 0}, {0, 0});
  fill.SetAnchors({0, 0}, {1, 1});
  RectTransform& inner = MakeRect("Inner", &fill.Object(), {0, 0}, {10, 10});
  inner.SetAnchors({0, 0}, {0, 0});
  inner.SetPivot({0, 0});

  // No frame is stepped before the checks, so the new size must show in children and grandchildren
  // at once. The corner keeps its margin: half the width is 300, less 10 is 290.
  parent.SetSizeDelta({600, 500});
  ExpectNear(corner.ScreenRect().Max(), {540 + 290, 960 + 240});
  ExpectNear(fill.Size(), {600, 500});
  ExpectNear(inner.ScreenRect().min, {540 - 300, 960 - 250});  // a grandchild follows its stretched parent

  parent.SetPivot({0, 0});  // the parent's rectangle moves up and right of its position
  ExpectNear(inner.ScreenRect().min, {540, 960});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldRectangleUnlessToldToKeepLocalValues) {
  RectTransform& a = MakeRect("A", &canvas.Object(), {-200, 0}, {400, 300});
  RectTransform& b = MakeRect("B", &canvas.Object(), {300, 400}, {100, 100});
  b.SetLocalScale({2, 2, 1});
  RectTransform& child = MakeRect("Child", &a.Object(), {15, -5}, {-20, -20});
  child.SetAnchors({0, 0}, {1, 1});
  Rect world = child.ScreenRect();

  child.SetParent(&b, true);
  ExpectNear(child.ScreenRect().min, world.min);
  ExpectNear(child.ScreenRect().size, world.size);
  // The size stays; the local scale makes up for B's.
  ExpectNear(child.Size(), {380, 280});
  EXPECT_NEAR(child.LocalScale().x, 0.5f, 1e-5f);
  // Stretched over B's 100 x 100, a size of 380 x 280 leaves a delta of 280 x 180.
  ExpectNear(child.SizeDelta(), {280, 180});

  child.SetParent(&a, false);
  ExpectNear(child.SizeDelta(), {280, 180});
  glm::vec2 anchored = child.AnchoredPosition();
  // The kept delta now adds to A's 400 x 300, so this time the rectangle itself changes.
  ExpectNear(child.Size(), {680, 480});
  child.SetParent(&b, false);
  ExpectNear(child.AnchoredPosition(), anchored);
  ExpectNear(child.SizeDelta(), {280, 180});
}

TEST_F(RectTransformTest, AfterAKeepLocalReparentTheBasePlacementIsCurrentByTheFrame) {
  RectTransform& a = MakeRect("A", &canvas.Object(), {-200, 0}, {400, 300});
  RectTransform& b = MakeRect("B", &canvas.Object(), {300, 400}, {100, 100});
  RectTransform& child = MakeRect("Child", &a.Object(), {-10, -10}, {50, 50});
  child.SetAnchors({1, 1}, {1, 1});
  child.SetPivot({1, 1});
  child.SetParent(&b, false);
  // The base position is read only after a frame; that is as early as this test requires it to be
  // right.
  driver.Step();
  const Transform& base = child;
  glm::vec3 p = base.Position();  // B's top-right corner is at (890, 1410)
  ExpectNear({p.x, p.y}, {880, 1400});
}

TEST_F(RectTransformTest, PositionWrittenThroughTheBaseTransformBecomesTheAnchoredPosition) {
  RectTransform& parent = MakeRect("Parent", &canvas.Object(), {0, 0}, {400, 300});
  RectTransform& rect = MakeRect("Child", &parent.Object(), {0, 0}, {50, 50});
  rect.SetAnchors({0, 0}, {0, 0});
  Transform& t = rect;
  t.SetLocalPosition({-150, -100, 3});
  ExpectNear(rect.AnchoredPosition(), {50, 50});  // from the parent's lower-left corner
  // This is the parent's centre, which lies 200 and 150 from its lower-left corner.
  t.SetPosition({540, 960, 0});
  ExpectNear(rect.AnchoredPosition(), {200, 150});
  // A later parent change starts from the taken value.
  parent.SetSizeDelta({200, 100});
  // That corner is now at (-100, -50), and the kept (200, 150) is added to it.
  ExpectNear(glm::vec2(rect.LocalPosition()), {100, 100});
}

TEST_F(RectTransformTest, AnInstantiatedTemplateKeepsItsAnchoredPlacementUnderTheNewParent) {
  auto tmpl = ObjectTemplate::Build([] {
    // The root is built without a parent, so its anchors have nothing to refer to until the copy
    // is placed under the canvas.
    auto root = std::make_unique<SceneObject>("Card");
    RectTransform& rect = RectTransform::Ensure(*root);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({10, -10});
    return root;
  });
  InstantiateOptions options;
  options.parent = &canvas.GetTransform();
  SceneObject& copy = eng.Instantiate(*tmpl, options);
  RectTransform* rect = RectTransform::Of(copy);
  ASSERT_NE(rect, nullptr);
  // The pivot, the top-left corner, lands at (0 + 10, 1920 - 10); with a height of 50 the bottom
  // is at 1860.
  ExpectNear(rect->ScreenRect().min, {10, 1860});
  ExpectNear(rect->AnchoredPosition(), {10, -10});
}

}  // namespace
}  // namespace engine_ui_test
