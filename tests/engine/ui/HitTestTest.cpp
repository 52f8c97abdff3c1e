/*
 * Checks which object a pointer at a given screen point hits. Each builder function fills the
 * scene through the fixture and returns the name it expects on top; the parameterised test runs it
 * first, then casts at the case's point and compares. The world-space builder also installs the
 * event camera that its cast needs. Two separate tests cover the misses of that canvas and the
 * full order of a hit list. Points are pixels on a 1080 x 1920 screen with y growing upwards, so
 * (540, 960) is the centre.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace engine_ui_test {
namespace {

class HitTest : public UiTest {
 public:
  HitTest() : events(MakeEventSystem()) {}
  EventSystem& events;
};

struct HitCase {
  const char* name;
  // Builds the screen; returns the name of the object expected on top at the point, "" for none.
  std::function<std::string(HitTest&)> build;
  glm::vec2 point;
  // Whether that target counts for "is the pointer over a screen element": world-space
  // canvases (labels over objects in the scene) never do.
  bool screenElement = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitCases : public HitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitCases, TopmostTargetUnderThePoint) {
  const HitCase& c = GetParam();
  std::string expected = c.build(*this);
  auto hits = events.RaycastAll(c.point);
  // An empty hit list becomes an empty name, which matches the builders that expect nothing and
  // keeps front() off an empty list.
  std::string top = hits.empty() ? "" : hits.front().object->Name();
  EXPECT_EQ(top, expected);
  // For WorldSpaceCanvas the hit list holds Sign, yet this query must answer false.
  EXPECT_EQ(events.IsPointerOverGameObject(c.point), !expected.empty() && c.screenElement);
}

std::string OverAButton(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  t.MakeImage("Background", canvas.Object(), {540, 960}, {1080, 1920});
  Image& button = t.MakeImage("Button", canvas.Object(), {540, 500}, {300, 120});
  button.Object().AddComponent<Button>();
  // The point (600, 520) lies in the label too, which spans x 440 to 640 and y 470 to 530. Only
  // its cleared raycast target lets the button below it win.
  t.MakeImage("Label", button.Object(), {540, 500}, {200, 60}).SetRaycastTarget(false);
  return "Button";
}

std::string BesideAButton(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  // The right edge is at 540 + 150 = 690, so the point at x = 720 misses, and no background is
  // there to catch it.
  t.MakeImage("Button", canvas.Object(), {540, 500}, {300, 120});
  return "";
}

std::string TransparentTargetStillCatches(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  t.MakeImage("Under", canvas.Object(), {540, 960}, {400, 400});
  t.MakeImage("Invisible", canvas.Object(), {540, 960}, {200, 200}).SetColor({1, 1, 1, 0});
  return "Invisible";
}

std::string NonTargetIsSkipped(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  t.MakeImage("Under", canvas.Object(), {540, 960}, {400, 400});
  t.MakeImage("Decoration", canvas.Object(), {540, 960}, {200, 200}).SetRaycastTarget(false);
  return "Under";
}

std::string GroupThatBlocksNothing(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  t.MakeImage("Under", canvas.Object(), {540, 960}, {400, 400});
  Image& panel = t.MakeImage("Panel", canvas.Object(), {540, 960}, {300, 300});
  // The setting reaches the whole subtree: PanelChild has no group of its own, so it lets the
  // point through just as Panel does.
  panel.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  t.MakeImage("PanelChild", panel.Object(), {540, 960}, {100, 100});
  return "Under";
}

std::string GroupIgnoringItsParents(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  Image& panel = t.MakeImage("Panel", canvas.Object(), {540, 960}, {300, 300});
  panel.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Image& inner = t.MakeImage("Inner", panel.Object(), {540, 960}, {100, 100});
  // Cuts Inner off from the panel's group, so it catches the point although Panel does not.
  inner.Object().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  return "Inner";
}

std::string HigherSortingOrderWins(HitTest& t) {
  Canvas& front = t.MakeCanvas("Front", 40);
  t.MakeImage("Popup", front.Object(), {540, 960}, {200, 200});
  Canvas& back = t.MakeCanvas("Back", 10);  // later in the hierarchy, lower order
  t.MakeImage("Table", back.Object(), {540, 960}, {1080, 1920});
  return "Popup";
}

std::string LaterInHierarchyWinsOnEqualOrder(HitTest& t) {
  Canvas& a = t.MakeCanvas("A", 5);
  t.MakeImage("First", a.Object(), {540, 960}, {200, 200});
  Canvas& b = t.MakeCanvas("B", 5);
  t.MakeImage("Second", b.Object(), {540, 960}, {200, 200});
  return "Second";
}

std::string NestedCanvasOverridingSorting(HitTest& t) {
  Canvas& root = t.MakeCanvas("Root", 0);
  Image& raised = t.MakeImage("Raised", root.Object(), {540, 960}, {200, 200});
  // Later follows Raised under the same parent and would win by hierarchy. The nested canvas's own
  // order of 20 lifts Raised above the root's 0.
  auto& nested = raised.Object().AddComponent<Canvas>();
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(20);
  t.MakeImage("Later", root.Object(), {540, 960}, {200, 200});
  return "Raised";
}

std::string OverlayAboveCameraCanvas(HitTest& t) {
  // Both the lower order and the earlier creation speak against this canvas, so it can win only
  // because overlays rank above camera canvases whatever their order.
  Canvas& overlay = t.MakeCanvas("Overlay", -5);
  t.MakeImage("Hud", overlay.Object(), {540, 960}, {200, 200});
  Canvas& camera = t.MakeCanvas("Camera", 50, RenderMode::ScreenSpaceCamera);
  t.MakeImage("Scene", camera.Object(), {540, 960}, {200, 200});
  return "Hud";
}

std::string InactiveElementIsSkipped(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  t.MakeImage("Under", canvas.Object(), {540, 960}, {400, 400});
  t.MakeImage("Hidden", canvas.Object(), {540, 960}, {200, 200}).Object().SetActive(false);
  return "Under";
}

std::string MaskClipsScrolledAwayContent(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  Image& viewport = t.MakeImage("Viewport", canvas.Object(), {540, 960}, {400, 400});
  viewport.SetRaycastTarget(false);
  // The mask shows y 760 to 1160. Card spans y 1100 to 1300, so the tested point at y = 1250 is
  // inside its rectangle but outside the mask.
  viewport.Object().AddComponent<RectMask2D>();
  t.MakeImage("Card", viewport.Object(), {540, 1200}, {200, 200});  // its upper half is clipped
  return "";
}

std::string RotatedElement(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas");
  Image& bar = t.MakeImage("Bar", canvas.Object(), {540, 960}, {400, 40});
  // Unrotated, the bar spans only y 940 to 980 and would miss the point at y = 1110. Turned, it
  // spans x 520 to 560 and y 760 to 1160.
  bar.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  return "Bar";  // now upright: the point 150 above the centre is on it
}

// 4 x 2 world units at the origin.
Canvas& MakeWorldCanvas(HitTest& t) {
  // A camera at z = -10 looking along +z with a 90 degree vertical field of view.
  Canvas::SetDefaultEventCamera([](glm::vec2 p) {
    // Maps pixels to -1..1 on both axes. With a 90 degree vertical view the half height at
    // distance 1 is tan 45 = 1, so ndc.y is the ray's slope as it stands and ndc.x only needs the
    // aspect ratio.
    glm::vec2 ndc = p / glm::vec2(1080, 1920) * 2.0f - 1.0f;
    float aspect = 1080.0f / 1920.0f;
    return ScreenRay{{0, 0, -10}, glm::normalize(glm::vec3(ndc.x * aspect, ndc.y, 1.0f))};
  });
  Canvas& canvas = t.MakeCanvas("World", 0, RenderMode::WorldSpace);
  auto& rect = *RectTransform::Of(canvas.Object());
  rect.SetSizeDelta({400, 200});
  rect.SetLocalScale({0.01f, 0.01f, 0.01f});
  rect.SetPosition({0, 0, 0});
  return canvas;
}

std::string WorldSpaceCanvas(HitTest& t) {
  Canvas& canvas = MakeWorldCanvas(t);
  // Centred 100 units right of the middle and 200 wide, so it fills the right half of the canvas
  // and leaves the left half empty.
  auto& sign = t.MakeRect("Sign", &canvas.Object(), {100, 0}, {200, 200});
  sign.Object().AddComponent<Image>();
  return "Sign";
}

std::string CanvasWithoutTargets(HitTest& t) {
  Canvas& canvas = t.MakeCanvas("Canvas", 30);
  t.MakeImage("Backdrop", canvas.Object(), {540, 960}, {1080, 1920}).SetRaycastTarget(false);
  auto& caption = t.MakeRect("Caption", &canvas.Object(), {0, 0}, {400, 100});
  caption.Object().AddComponent<Text>().SetRaycastTarget(false);
  t.MakeCanvas("Empty", 40);
  return "";
}

std::string CameraCanvasElement(HitTest& t) {
  Canvas& camera = t.MakeCanvas("Camera", 0, RenderMode::ScreenSpaceCamera);
  t.MakeImage("Joystick", camera.Object(), {540, 960}, {200, 200});
  return "Joystick";
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HitCases,
    ::testing::Values(HitCase{"OverAButton", OverAButton, {600, 520}}, HitCase{"BesideAButton", BesideAButton, {720, 500}},
                      HitCase{"TransparentTargetStillCatches", TransparentTargetStillCatches, {540, 960}},
                      HitCase{"NonTargetIsSkipped", NonTargetIsSkipped, {540, 960}},
                      HitCase{"GroupThatBlocksNothing", GroupThatBlocksNothing, {540, 960}},
                      HitCase{"GroupIgnoringItsParents", GroupIgnoringItsParents, {540, 960}},
                      HitCase{"HigherSortingOrderWins", HigherSortingOrderWins, {540, 960}},
                      HitCase{"LaterInHierarchyWinsOnEqualOrder", LaterInHierarchyWinsOnEqualOrder, {540, 960}},
                      HitCase{"NestedCanvasOverridingSorting", NestedCanvasOverridingSorting, {540, 960}},
                      HitCase{"OverlayAboveCameraCanvas", OverlayAboveCameraCanvas, {540, 960}},
                      HitCase{"InactiveElementIsSkipped", InactiveElementIsSkipped, {540, 960}},
                      HitCase{"MaskClipsScrolledAwayContent", MaskClipsScrolledAwayContent, {540, 1250}},
                      HitCase{"RotatedElement", RotatedElement, {540, 1110}},
                      // The sign spans x 0..2, y -1..1 in the world; world (1, 0.5) projects here.
                      HitCase{"WorldSpaceCanvas", WorldSpaceCanvas, {540 + 540 * (1.0f / 10) / (1080.0f / 1920), 960 + 960 * 0.05f}, false},
                      HitCase{"CanvasWithoutTargets", CanvasWithoutTargets, {540, 960}},
                      HitCase{"CameraCanvasElement", CameraCanvasElement, {540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, AWorldSpaceCanvasMissesBesideItAndWithoutACamera) {
  WorldSpaceCanvas(*this);
  // The ray meets the canvas at x = 10 * (-100 / 540) * 0.5625, about -1.04: on the canvas, which
  // starts at -2, but left of the sign.
  EXPECT_TRUE(events.RaycastAll(glm::vec2{540 - 100, 960}).empty());  // world x < 0: the empty half
  Canvas::SetDefaultEventCamera(nullptr);
  // (636, 1008) is the point that hits Sign in the table, so the empty result comes from the
  // missing camera alone.
  EXPECT_TRUE(events.RaycastAll(glm::vec2{540 + 96, 960 + 48}).empty());
}

TEST_F(HitTest, RaycastAllListsEveryTargetTopmostFirst) {
  Canvas& canvas = MakeCanvas("Canvas");
  Image& panel = MakeImage("Panel", canvas.Object(), {540, 960}, {600, 600});
  MakeImage("Icon", panel.Object(), {540, 960}, {100, 100});
  Canvas& popup = MakeCanvas("Popup", 3);
  MakeImage("Dim", popup.Object(), {540, 960}, {1080, 1920});
  auto hits = events.RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->Name(), "Dim");
  // Order 3 puts Dim ahead of everything on Canvas; within Canvas the child comes above its
  // parent.
  EXPECT_EQ(hits[1].object->Name(), "Icon");
  EXPECT_EQ(hits[2].object->Name(), "Panel");
  EXPECT_EQ(hits[0].sortingOrder, 3);
  ExpectNear(glm::vec2(hits[1].worldPosition), {540, 960});
}

}  // namespace
}  // namespace engine_ui_test
