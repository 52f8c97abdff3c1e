/*
 * Checks the camera's mapping between screen pixels and world points, its aspect ratio, and the
 * choice of the main camera. Tests set a screen size where they need one, build a camera with a
 * given pose and compare points within a tolerance. The projection cases reach the same pixel by
 * three routes, the camera's own conversions, its matrices and its picking ray, so a change to one
 * that the others do not share shows up.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Screen;
using engine::ViewportRect;
using engine_test::EngineTest;

// The screen size a test sets is its own engine's.
class CameraTest : public EngineTest {
 protected:
  // With the defaults the camera stands at the origin and looks along +z, which is what the
  // hand-worked coordinates below rely on.
  Camera& MakeCamera(glm::vec3 position = {}, glm::vec3 euler = {}, std::string tag = "Untagged") {
    SceneObject& o = Make("Camera");
    o.SetTag(std::move(tag));
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
  EXPECT_LT(glm::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                            << ", " << b.y << ", " << b.z << ")";
}

// An empty rect in a row keeps the default viewport, the whole screen.
struct ProjectionCase {
  const char* name;
  int screenWidth;
  int screenHeight;
  glm::vec3 position;
  glm::vec3 euler;
  float fieldOfView;
  ViewportRect rect;
  glm::vec3 screenPoint;  // x, y in pixels, z the depth
};

void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, ScreenToWorldAndBackAreInverses) {
  const auto& c = GetParam();
  // Set before the conversions, which depend on the screen's size in pixels.
  Screen::SetSize(c.screenWidth, c.screenHeight);
  Camera& cam = MakeCamera(c.position, c.euler);
  cam.SetFieldOfView(c.fieldOfView);
  cam.SetRect(c.rect);
  glm::vec3 world = cam.ScreenToWorld(c.screenPoint);
  // Compares the depth in z along with the two pixel coordinates, so the round trip must keep it
  // as well.
  ExpectNear(cam.WorldToScreen(world), c.screenPoint, 1e-2f, "screen");
  // The depth is the distance along the view axis.
  EXPECT_NEAR(glm::dot(world - c.position, cam.GetTransform().Forward()), c.screenPoint.z, 1e-3f);
  // The renderer's matrices put the point at the same pixel.
  glm::vec4 clip = cam.ProjectionMatrix() * cam.ViewMatrix() * glm::vec4(world, 1.0f);
  ViewportRect px = cam.PixelRect();
  // Dividing by w gives -1 to 1 across the viewport, which is then scaled to its pixels. In
  // HalfViewport the rectangle starts at x 540 and is 540 wide, so pixel 800 comes from about
  // -0.037.
  glm::vec2 viaMatrices(px.x + (clip.x / clip.w + 1.0f) * 0.5f * px.width,
                        px.y + (clip.y / clip.w + 1.0f) * 0.5f * px.height);
  EXPECT_LT(glm::distance(viaMatrices, glm::vec2(c.screenPoint)), 0.05f);
  // And the ray under the point passes through it.
  engine::Ray ray = cam.RayFromScreen(c.screenPoint);
  // The dot product is a distance because the direction has unit length. It is negative for a
  // point nearer than the near plane, where the ray starts.
  float along = glm::dot(world - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), world, 1e-3f, "ray");
}

// The rows vary orientation, roll, field of view and viewport. The last one puts its point at
// depth 0.1.
const std::vector<ProjectionCase> kProjectionCases = {
    {"PortraitCentre", 1080, 1920, {0, 0, 0}, {0, 0, 0}, 60.0f, {}, {540, 960, 10}},
    {"PortraitCorner", 1080, 1920, {0, 5, -10}, {20, 0, 0}, 60.0f, {}, {0, 0, 40}},
    {"LandscapeTurned", 1920, 1080, {3, 2, 1}, {10, 135, 5}, 45.0f, {}, {1700, 100, 7.5f}},
    {"HalfViewport", 1080, 1920, {0, 10, 0}, {90, 0, 0}, 75.0f, {0.5f, 0.0f, 0.5f, 1.0f}, {800, 1500, 3}},
    {"BehindTheNearPlane", 1080, 1920, {1, 1, 1}, {0, -30, 0}, 60.0f, {}, {200, 300, 0.1f}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndRightIsPlusX) {
  Screen::SetSize(1000, 1000);
  Camera& cam = MakeCamera();
  cam.SetFieldOfView(90.0f);  // tan 45 = 1: the screen's edge is as far out as the depth
  ExpectNear(cam.ScreenToWorld({0, 0, 10}), {-10, -10, 10}, 1e-4f, "bottom left");
  ExpectNear(cam.ScreenToWorld({1000, 1000, 10}), {10, 10, 10}, 1e-4f, "top right");
  // At depth 0 the view has no width, so the pixel no longer matters and the result is the
  // camera's position.
  ExpectNear(cam.ScreenToWorld({500, 500, 0}), {0, 0, 0}, 1e-6f, "depth 0 is the camera");
  ExpectNear(cam.WorldToScreen({10, 0, 10}), {1000, 500, 10}, 1e-3f, "right edge");
  // The sign of z is what tells a caller that the point is behind the camera.
  EXPECT_LT(cam.WorldToScreen({0, 0, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreIsTheForwardAxisFromTheNearPlane) {
  for (glm::vec3 euler : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 0), glm::vec3(-10, 200, 15)}) {
    Camera& cam = MakeCamera({1, 2, 3}, euler);
    cam.SetNearClipPlane(0.5f);
    engine::Ray ray = cam.RayFromScreen(glm::vec2(Screen::Width() / 2.0f, Screen::Height() / 2.0f));
    glm::vec3 forward = cam.GetTransform().Forward();
    ExpectNear(ray.direction, forward, 1e-5f, "direction");
    // The camera's position moved 0.5 along the view, the near distance set above.
    ExpectNear(ray.origin, glm::vec3(1, 2, 3) + forward * 0.5f, 1e-5f, "origin");
    engine::DestroyNow(cam.Object());
  }
}

TEST_F(CameraTest, AspectComesFromTheScreenAndTheViewportUnlessSet) {
  Camera& cam = MakeCamera();
  EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
  cam.SetRect({0.0f, 0.0f, 1.0f, 0.5f});
  // Half of 1920 is 960 pixels of height, so the ratio doubles to 1.125.
  EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 960.0f);
  cam.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
  // The explicit 2.0 holds until the reset. After it the new screen and the half-height viewport
  // count again: 2000 / 500 = 4.
  Screen::SetSize(2000, 1000);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 4.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& hidden = MakeCamera({}, {}, "MainCamera");
  Camera& off = MakeCamera({}, {}, "MainCamera");
  Camera& second = MakeCamera({}, {}, "MainCamera");
  EXPECT_EQ(Camera::Main(), &hidden);
  // One camera goes out through its object and the next through its own flag; either is enough to
  // be passed over.
  hidden.Object().SetActive(false);
  off.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  engine::DestroyNow(second.Object());
  EXPECT_EQ(Camera::Main(), nullptr);
  // The earlier camera is found again once active, while off stays disabled and is still skipped.
  hidden.Object().SetActive(true);
  EXPECT_EQ(Camera::Main(), &hidden);
}

}  // namespace
