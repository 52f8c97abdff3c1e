// The renderer in a real window: what a screenshot of a small scene holds, region by region.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "engine/gl/View.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

#include <set>
#include <tuple>

namespace forgerun::window_tests {
namespace {

using engine::Mesh;
using engine::ui::Image;

// The middle of the 540 by 960 window. UI offsets in these tests are added to it directly, one
// canvas unit to a pixel.
constexpr glm::vec2 kCentre{270.0f, 480.0f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.8f, 0.0f, 1.0f};
constexpr glm::vec4 kInk{0.1f, 0.1f, 0.2f, 1.0f};

// Accepts red in light or shade, since it tests mainly proportions: kRed at half brightness is
// 0.45, 0.05, 0.05 and still passes. The floor of 0.4 rules out near-black, where the proportions
// say little.
bool RedDominant(glm::vec3 c) { return c.r > 0.4f && c.g < 0.5f * c.r && c.b < 0.5f * c.r; }

class RenderTest : public WindowTest {};

TEST_F(RenderTest, SceneWithMeshesFilledImageAndTextLandsWhereExpected) {
  auto& camera = AddMainCamera({0.0f, 4.0f, -8.0f});
  AddLight();
  auto outlined = Colored(kRed, "Outline");
  outlined->SetColor("_OutlineColor", {0.0f, 0.0f, 0.0f, 1.0f});
  outlined->SetFloat("_OutlineWidth", 3.0f);
  AddMesh(Mesh::Box(), outlined, {0.0f, 0.0f, 0.0f}, "Box");
  AddMesh(Mesh::Sphere(), Colored({0.1f, 0.3f, 0.95f, 1.0f}), {-2.5f, 0.0f, 0.0f}, "Sphere");
  AddMesh(Mesh::Cylinder(), Colored({0.1f, 0.85f, 0.2f, 1.0f}), {2.5f, 0.0f, 0.0f}, "Cylinder");
  auto& canvas = AddCanvas();
  auto& bar = AddImage(canvas.Object(), {0.0f, -380.0f}, {400.0f, 60.0f}, kYellow);
  bar.SetType(Image::Type::Filled);
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Left));
  // The bar reaches from x 70 to x 470, so half of it ends at 270. The samples at 170 and 370 fall
  // well to either side of that edge.
  bar.SetFillAmount(0.5f);
  AddText(canvas.Object(), {0.0f, 380.0f}, {500.0f, 120.0f}, "FORGERUN", 72, kInk);

  Shot shot = Shoot();
  // An assertion, because the positions below are given in window pixels and a shot of another
  // size would make each of them miss.
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // The expected positions come from this camera, so the renderer must have drawn through it and
  // not through its default view.
  EXPECT_TRUE(_driver->Renderer().UsedMainCamera());

  // Each mesh where the camera projects it, in its own colour.
  auto at = [&](glm::vec3 world) { return glm::vec2(camera.WorldToScreen(world)); };
  glm::vec3 box = shot.AtScreen(at({0, 0, 0}));
  EXPECT_TRUE(RedDominant(box)) << Show(box);
  glm::vec3 sphere = shot.AtScreen(at({-2.5f, 0, 0}));
  // Lighting scales the colour, so the checks compare channels within a pixel and not exact
  // values.
  EXPECT_GT(sphere.b, 2.0f * sphere.r) << Show(sphere);
  glm::vec3 cylinder = shot.AtScreen(at({2.5f, 0, 0}));
  EXPECT_GT(cylinder.g, 2.0f * cylinder.r) << Show(cylinder);

  // Right of the box, past its red: the outline's black, then the background.
  glm::vec2 p = at({0, 0, 0});
  while (p.x < kWidth - 1 && RedDominant(shot.AtScreen(p))) p.x += 1.0f;
  // The walk stopped on the first pixel that is no longer red. Each channel must stay under 0.25,
  // which leaves room for a little blending at the edge.
  glm::vec3 rim = shot.AtScreen(p);
  EXPECT_LT(glm::max(rim.r, glm::max(rim.g, rim.b)), 0.25f) << Show(rim) << " at x " << p.x;

  // The bar is filled from the left to the half.
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(-100.0f, -380.0f)), glm::vec3(kYellow)));
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(100.0f, -380.0f)), Background()));

  // The text's ink is there, within its box, with background between the letters.
  int ink = 0, clear = 0;
  for (int y = 840 - 60; y < 840 + 60; ++y)
    for (int x = 20; x < 520; ++x) {
      // The half steps aim at pixel centres.
      glm::vec3 c = shot.AtScreen({x + 0.5f, y + 0.5f});
      // Smoothed pixels on the edges of the letters may match neither colour and are then counted
      // in neither total.
      if (Near(c, glm::vec3(kInk), 0.1f)) ++ink;
      else if (Near(c, Background())) ++clear;
    }
  // The scan covers 500 by 120, or 60000 pixels. A solid block would fail the second limit and an
  // empty box the first.
  EXPECT_GT(ink, 1500);
  EXPECT_GT(clear, 10000);
  EXPECT_TRUE(Near(shot.AtScreen({5.0f, 955.0f}), Background()));

  // Counts the different colours, leaving alpha out. Flat fills alone would give only a handful;
  // shaded meshes and smoothed letters bring it past a hundred.
  std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
  for (std::size_t i = 0; i < shot.rgba.size(); i += 4) colours.emplace(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]);
  EXPECT_GT(colours.size(), 100u);
}

// The default view, without a main camera, and the camera's own, each put the box where it projects.
TEST_F(RenderTest, MeshesAppearWhereTheViewProjectsThem) {
  struct Case {
    const char* name;
    bool withCamera;
    glm::vec3 position;
  };
  const Case cases[] = {{"default view, centre", false, {0, 0, 0}},
                        {"default view, off to the side", false, {3, 0, 2}},
                        {"main camera, centre", true, {0, 0, 0}},
                        {"main camera, off to the side", true, {-2, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has an engine and driver of its own over the shared window, so no box or camera
    // from one case is left for the next. The default view cases depend on there being no main
    // camera.
    engine::Engine engine;
    engine::WindowDriver driver(engine, *_window);
    // Null marks the cases that use the default view, and picks the matching way to work out the
    // position below.
    engine::Camera* camera = c.withCamera ? &AddMainCamera({1.0f, 6.0f, -9.0f}) : nullptr;
    AddMesh(Mesh::Box(glm::vec3(0.6f)), Colored(kRed), c.position);
    Shot shot = Shoot(driver);
    EXPECT_EQ(driver.Renderer().UsedMainCamera(), c.withCamera);
    glm::vec2 expected;
    if (camera) {
      expected = glm::vec2(camera->WorldToScreen(c.position));
    } else {
      // With no camera to ask, the test resolves the same kind of view for this window size and
      // projects the point itself.
      engine::gl::View view = engine::gl::ResolveView(kWidth, kHeight);
      glm::vec4 clip = view.ViewProjection() * glm::vec4(c.position, 1.0f);
      // Dividing by w gives -1 to 1, and halving and adding a half gives 0 to 1 across the window.
      // An x of 0.5 after the division becomes 0.75, which is pixel 405 of 540.
      expected = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kWidth, kHeight);
    }
    EXPECT_TRUE(RedDominant(shot.AtScreen(expected))) << Show(shot.AtScreen(expected));
    // Far from it, the background.
    glm::vec2 away = expected + glm::vec2(expected.x < kWidth / 2 ? 200.0f : -200.0f, 0.0f);
    // The point lies 200 pixels towards the wider side of the window, so it stays inside: from x
    // 100 it goes to 300, from x 400 to 200.
    EXPECT_TRUE(Near(shot.AtScreen(away), Background()));
  }
}

// An outline's width is in screen pixels, near or far: the merge table's 5 and 10 draw thin rims.
TEST_F(RenderTest, OutlineWidthIsInScreenPixels) {
  auto& camera = AddMainCamera({0.0f, 0.0f, -8.0f});
  AddLight();
  constexpr glm::vec3 kGreen{0.0f, 1.0f, 0.0f};
  struct Ball {
    float width;
    glm::vec3 position;
  };
  // The last ball is 14 units from the camera, the others 8. A rim that shrank with distance would
  // be about 5 * 8 / 14 = 2.9 pixels there, outside the tolerance.
  const Ball balls[] = {{5.0f, {-1.2f, 1.5f, 0.0f}}, {10.0f, {1.2f, 1.5f, 0.0f}}, {5.0f, {0.0f, -1.5f, 6.0f}}};
  for (const Ball& b : balls) {
    auto material = Colored(kRed, "Outline");
    material->SetColor("_OutlineColor", glm::vec4(kGreen, 1.0f));
    material->SetFloat("_OutlineWidth", b.width);
    AddMesh(Mesh::Sphere(), material, b.position);
  }
  Shot shot = Shoot();
  for (const Ball& b : balls) {
    SCOPED_TRACE(b.width);
    glm::vec2 centre = glm::vec2(camera.WorldToScreen(b.position));
    // Right, up and left only. The loops below have no lower limit for y, so a downward step would
    // need one added.
    for (glm::vec2 step : {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, 0)}) {
      glm::vec2 p = centre;
      while (p.x > 0 && p.x < kWidth - 1 && p.y < kHeight - 1 && !Near(shot.AtScreen(p), kGreen)) p += step;
      // When no green is found the walk ends at the window's edge and the count stays 0, which
      // fails the check.
      int rim = 0;
      for (; p.x > 0 && p.x < kWidth - 1 && p.y < kHeight - 1 && Near(shot.AtScreen(p), kGreen); p += step) ++rim;
      // Tolerates a blended pixel at the edges: 4 to 6 pixels pass for a width of 5, and 9 to 11
      // for 10.
      EXPECT_NEAR(rim, b.width, 1.5f) << "along (" << step.x << ", " << step.y << ")";
      // The point now rests just past the rim, so this shows that the outline ends cleanly against
      // the background.
      EXPECT_TRUE(Near(shot.AtScreen(p), Background())) << Show(shot.AtScreen(p));
    }
  }
}

TEST_F(RenderTest, LightFallsOnTheSideThatFacesIt) {
  auto& camera = AddMainCamera({0.0f, 0.0f, -6.0f});
  // Light travelling towards +X: the sphere's -X side is lit.
  AddLight({0.0f, 90.0f, 0.0f});
  // On a white sphere the unlit side shows the ambient colour itself, which is where the 0.2
  // expected below comes from.
  engine::RenderSettings::Ambient() = {0.2f, 0.2f, 0.2f, 1.0f};
  AddMesh(Mesh::Sphere(1.0f), Colored({1, 1, 1, 1}), {0, 0, 0});
  Shot shot = Shoot();
  // The two points mirror each other in x, so the side they face is all that sets them apart.
  glm::vec3 lit = shot.AtScreen(glm::vec2(camera.WorldToScreen({-0.7f, 0, -0.5f})));
  glm::vec3 dark = shot.AtScreen(glm::vec2(camera.WorldToScreen({0.7f, 0, -0.5f})));
  EXPECT_GT(lit.r, 0.8f) << Show(lit);
  EXPECT_TRUE(Near(dark, glm::vec3(0.2f), 0.05f)) << Show(dark);
}

TEST_F(RenderTest, TextureOffsetMovesTheMainTexture) {
  auto& camera = AddMainCamera({0.0f, 0.0f, -3.0f});
  // No light is added. Full white ambient alone shows the texture's colours without shading.
  engine::RenderSettings::Ambient() = {1.0f, 1.0f, 1.0f, 1.0f};
  // Two texels: red then blue, sampled across the face the camera sees.
  auto texture = std::make_shared<engine::Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
  auto plain = Colored({1, 1, 1, 1});
  plain->SetMainTexture(texture);
  // A copy, made after the texture is set so that it shares it. The offset goes on the copy only,
  // and the quad keeps the plain material until it is swapped.
  auto shifted = std::make_shared<engine::Material>(*plain);
  // Half the width of a texture two texels wide is exactly one texel.
  shifted->SetTextureOffset("_MainTex", {0.5f, 0.0f});
  auto& quad = AddMesh(Mesh::Box({2.0f, 2.0f, 0.1f}), plain, {0, 0, 0});
  // The box is 0.1 thick and the camera stands at negative z, so the face it sees lies at z -0.05.
  glm::vec2 left = glm::vec2(camera.WorldToScreen({-0.5f, 0, -0.05f}));
  glm::vec2 right = glm::vec2(camera.WorldToScreen({0.5f, 0, -0.05f}));

  Shot before = Shoot();
  // The measured colours become the expectation for the second shot, so the test needn't know
  // which half is red.
  glm::vec3 l0 = before.AtScreen(left), r0 = before.AtScreen(right);
  // If both halves looked alike, the exchange checked below would prove nothing.
  EXPECT_FALSE(Near(l0, r0, 0.3f)) << Show(l0) << " " << Show(r0);
  quad.SetSharedMaterial(shifted);
  Shot after = Shoot(1);
  // Half the texture further on (repeating), the halves trade places.
  EXPECT_TRUE(Near(after.AtScreen(left), r0, 0.15f)) << Show(after.AtScreen(left));
  EXPECT_TRUE(Near(after.AtScreen(right), l0, 0.15f)) << Show(after.AtScreen(right));
}

// Each filled image draws exactly what it says it covers.
TEST_F(RenderTest, FilledImagesDrawWhatTheyCover) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    // What the number means depends on the method: 0 is left and 1 right for horizontal, 0 bottom
    // and 1 top for vertical, and for radial 0 is the bottom, 2 the top and 3 the left.
    int origin;
    bool clockwise;
    float amount;
  };
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.3f},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.3f},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.6f},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.6f},
      {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f},
      {"radial from the top, counter-clockwise", Image::FillMethod::Radial360, 2, false, 0.25f},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.5f},
      {"radial from the left, counter-clockwise", Image::FillMethod::Radial360, 3, false, 0.7f},
  };
  auto& canvas = AddCanvas();
  std::vector<std::pair<const Case*, Image*>> images;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Two columns and four rows, the row coming from integer division: case 5 goes to the right at
    // 330 - 440 = -110. Images of 200 with rows 220 apart leave a gap of 20, so no sample reads a
    // neighbour.
    glm::vec2 offset{i % 2 == 0 ? -130.0f : 130.0f, 330.0f - 220.0f * static_cast<float>(i / 2)};
    auto& image = AddImage(canvas.Object(), offset, {200.0f, 200.0f}, kYellow);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(cases[i].method);
    image.SetFillOrigin(cases[i].origin);
    image.SetFillClockwise(cases[i].clockwise);
    image.SetFillAmount(cases[i].amount);
    images.emplace_back(&cases[i], &image);
  }
  Shot shot = Shoot();
  for (auto [c, image] : images) {
    SCOPED_TRACE(c->name);
    int wrong = 0, covered = 0;
    glm::vec2 centre = kCentre + image->Rect()->AnchoredPosition();
    // Pixel centres off the fill's edges, which run through the centre and along the axes.
    for (float v = -87.5f; v < 90.0f; v += 15.0f)
      for (float u = -87.5f; u < 90.0f; u += 15.0f) {
        // The image's own answer is the reference for the drawn pixel. A 0.3 fill from the left
        // ends at -100 + 60 = -40, so the samples at -42.5 are covered and those at -27.5 aren't:
        // 48 of the 144 points.
        bool covers = image->Covers({u, v});
        covered += covers;
        glm::vec3 drawn = shot.AtScreen(centre + glm::vec2(u, v));
        // Counts a mismatch in either direction, a covered point left bare or a bare point
        // painted.
        if (covers != Near(drawn, glm::vec3(kYellow))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    // An image that covered nothing and drew nothing would agree with itself everywhere, so some
    // coverage is required too.
    EXPECT_GT(covered, 0);
  }
}

TEST_F(RenderTest, MaskClipsItsChildrenAndGroupAlphaFadesThem) {
  auto& canvas = AddCanvas();
  // A viewport with a mask; its content reaches past it.
  auto& viewport = AddRect(canvas.Object(), {0.0f, 200.0f}, {200.0f, 200.0f}, "Viewport");
  viewport.AddComponent<engine::ui::RectMask2D>();
  // The image runs from -200 to 200 and its viewport from -100 to 100. The sample at 90 is inside
  // both, while those at 150 either way lie on the image but beyond the mask.
  AddImage(viewport, {0.0f, 0.0f}, {400.0f, 100.0f}, kRed);
  // A faded group.
  auto& group = AddRect(canvas.Object(), {0.0f, -200.0f}, {200.0f, 200.0f}, "Group");
  // The alpha is set on the parent alone. The white child is opaque by itself, so any fading seen
  // comes from the group.
  group.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
  AddImage(group, {0.0f, 0.0f}, {100.0f, 100.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

  Shot shot = Shoot();
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(90.0f, 200.0f)), glm::vec3(kRed)));
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(150.0f, 200.0f)), Background()));
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(-150.0f, 200.0f)), Background()));
  // White at half alpha lands midway to the background: a background channel of 0.4 would give
  // 0.7.
  glm::vec3 half = (Background() + glm::vec3(1.0f)) * 0.5f;
  EXPECT_TRUE(Near(shot.AtScreen(kCentre + glm::vec2(0.0f, -200.0f)), half, 0.03f))
      << Show(shot.AtScreen(kCentre + glm::vec2(0.0f, -200.0f)));
}

// Overlays above the others, then the higher sorting order, then the later in the hierarchy.
TEST_F(RenderTest, CanvasesDrawInTheirOrderOnScreen) {
  struct Layer {
    engine::ui::RenderMode mode;
    int order;
    glm::vec4 color;
  };
  struct Case {
    const char* name;
    std::vector<Layer> layers;  // in hierarchy order
    glm::vec4 top;
  };
  const glm::vec4 blue{0.1f, 0.2f, 0.9f, 1.0f}, green{0.1f, 0.8f, 0.2f, 1.0f};
  using engine::ui::RenderMode;
  // Each case sets the rule it tests against the weaker ones. In the first, red comes earlier but
  // wins by its order; in the last, blue has both the higher order and the later place, yet stays
  // under the overlay.
  const Case cases[] = {
      {"higher order on top", {{RenderMode::ScreenSpaceOverlay, 5, kRed}, {RenderMode::ScreenSpaceOverlay, 0, blue}}, kRed},
      {"equal order: later on top", {{RenderMode::ScreenSpaceOverlay, 0, kRed}, {RenderMode::ScreenSpaceOverlay, 0, blue}}, blue},
      {"overlay above a camera canvas", {{RenderMode::ScreenSpaceOverlay, 0, green}, {RenderMode::ScreenSpaceCamera, 9, blue}}, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::WindowDriver driver(engine, *_window);
    // Creation order is what makes the hierarchy order here. The squares all share the window's
    // centre, so the pixel there belongs to whichever canvas is on top.
    for (const Layer& layer : c.layers) AddImage(AddCanvas(layer.mode, layer.order).Object(), {0, 0}, {100, 100}, layer.color);
    Shot shot = Shoot(driver, 1);
    EXPECT_TRUE(Near(shot.AtScreen(kCentre), glm::vec3(c.top))) << Show(shot.AtScreen(kCentre));
  }
}

TEST_F(RenderTest, WorldCanvasAndParticlesShowInTheScene) {
  auto& camera = AddMainCamera({0.0f, 0.0f, -6.0f});
  // A world canvas: 100 x 100 units at a hundredth of a unit each, at (1.5, 1, 0).
  auto& canvas = AddCanvas(engine::ui::RenderMode::WorldSpace);
  auto* rect = engine::ui::RectTransform::Of(canvas.Object());
  rect->SetSizeDelta({100.0f, 100.0f});
  rect->SetPosition({1.5f, 1.0f, 0.0f});
  // Brings the 100 units down to one world unit, so the sampled point is the middle of a square
  // one unit wide.
  rect->SetLocalScale(glm::vec3(0.01f));
  AddImage(canvas.Object(), {0, 0}, {100, 100}, kYellow);
  // Still particles, one burst, at (-1.5, -1, 0).
  engine::ParticleSystemSettings settings;
  // With no speed here and no shape radius below, the particles of the burst stay exactly at the
  // emitter, where the colour is sampled. A lifetime of 10 outlasts the three frames of the shot.
  settings.startSpeed = 0.0f;
  settings.startSize = 1.0f;
  settings.startLifetime = 10.0f;
  settings.startColor = {0.9f, 0.2f, 0.9f, 1.0f};
  settings.rateOverTime = 0.0f;
  // Five particles at time 0. With the steady rate at zero they are the only ones.
  settings.bursts = {{0.0f, 5}};
  settings.shapeRadius = 0.0f;
  auto& emitter = engine::SceneObject::Create("Sparks");
  emitter.GetTransform().SetPosition({-1.5f, -1.0f, 0.0f});
  emitter.AddComponent<engine::ParticleSystem>(settings);

  Shot shot = Shoot(3);
  EXPECT_TRUE(Near(shot.AtScreen(glm::vec2(camera.WorldToScreen({1.5f, 1.0f, 0.0f}))), glm::vec3(kYellow)));
  glm::vec3 spark = shot.AtScreen(glm::vec2(camera.WorldToScreen({-1.5f, -1.0f, 0.0f})));
  EXPECT_TRUE(Near(spark, {0.9f, 0.2f, 0.9f}, 0.1f)) << Show(spark);
  // Confirms through the renderer's own count that particles were drawn, beside the colour check.
  EXPECT_GT(_driver->Renderer().SceneStats().particles, 0);
}

}  // namespace
}  // namespace forgerun::window_tests
