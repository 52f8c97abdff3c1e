// The look's models and world-space screens, drawn: what the game's templates will be built from.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Raycaster.h"

namespace forgerun::window_tests {
namespace {

namespace Look = Assets::Look;

class LookTest : public WindowTest {};

int CountRenderers(const engine::SceneObject& o) {
  int n = o.GetComponent<engine::MeshRenderer>() ? 1 : 0;
  for (auto& child : o.Children()) n += CountRenderers(*child);
  return n;
}

TEST_F(LookTest, ModelsAreDrawnInTheirColoursWithSeeThroughPanels) {
  Look::ApplyRenderSettings();
  engine::Instantiate(engine::ObjectTemplate(Look::BuildSun()));
  auto& camera = AddMainCamera({0.0f, 1.5f, -7.0f}, {0.0f, 1.2f, 0.0f});
  Look::SwordLook swordLook;
  swordLook.blade = Look::Palette::Tiers[7];
  swordLook.length = 2.0f;
  engine::ObjectTemplate sword(Look::BuildSword(swordLook));
  engine::ObjectTemplate gate(Look::BuildGateFrame());
  engine::ObjectTemplate cage(Look::BuildCage());
  EXPECT_EQ(CountRenderers(sword.Root()), 5);
  EXPECT_EQ(CountRenderers(gate.Root()), 4);
  EXPECT_EQ(CountRenderers(cage.Root()), 2 + 4 * 3);
  engine::Instantiate(sword, {-2.0f, 0.3f, 0.0f}, glm::quat(1, 0, 0, 0));
  engine::Instantiate(gate, {0.0f, 0.0f, 3.0f}, glm::quat(1, 0, 0, 0));
  engine::Instantiate(cage, {2.2f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));

  Shot shot = Shoot();
  auto at = [&](glm::vec3 p) { return shot.AtScreen(glm::vec2(camera.WorldToScreen(p))); };
  // The blade in its tier's colour, lit: red stays the strongest channel.
  glm::vec3 blade = at({-2.0f, 0.3f + 1.0f, -0.05f});
  EXPECT_GT(blade.r, 1.5f * blade.g) << Show(blade);
  // Through the gate's panel the sky shows, tinted towards the panel's blue.
  glm::vec3 panel = at({0.0f, 1.2f, 2.9f});
  glm::vec3 sky = glm::vec3(Look::Palette::Sky);
  EXPECT_FALSE(Near(panel, sky, 0.02f)) << Show(panel);
  EXPECT_GT(panel.b, panel.r) << Show(panel);
  // The cage's roof in its wood colour.
  glm::vec3 roof = at({2.2f, 1.8f - 0.06f, -0.8f});
  EXPECT_GT(roof.r, roof.b) << Show(roof);
  EXPECT_TRUE(Near(shot.AtScreen({5.0f, 5.0f}), sky));
}

TEST_F(LookTest, WorldCanvasIsHitWhereItIsDrawn) {
  struct Case {
    const char* name;
    bool withCamera;
  };
  for (const Case& c : {Case{"main camera", true}, Case{"default view", false}}) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::WindowDriver driver(engine, *_window);
    if (c.withCamera) AddMainCamera({1.0f, 2.0f, -6.0f});
    auto& canvas = AddCanvas(engine::ui::RenderMode::WorldSpace);
    auto* rect = engine::ui::RectTransform::Of(canvas.Object());
    rect->SetSizeDelta({200.0f, 200.0f});
    rect->SetPosition({0.5f, 0.5f, 0.0f});
    rect->SetLocalScale(glm::vec3(0.01f));
    auto& image = AddImage(canvas.Object(), {0, 0}, {200, 200}, {1.0f, 0.8f, 0.0f, 1.0f});
    Shot shot = Shoot(driver, 1);
    // The brightest yellow pixel's place is hit, and a far corner of the screen is not.
    glm::vec2 found{-1.0f};
    for (int y = 0; y < shot.height && found.x < 0; y += 4)
      for (int x = 0; x < shot.width; x += 4)
        if (Near(shot.AtScreen({x + 0.5f, y + 0.5f}), {1.0f, 0.8f, 0.0f})) {
          found = {x + 0.5f, y + 0.5f};
          break;
        }
    ASSERT_GE(found.x, 0.0f) << "the world canvas is not on screen";
    auto hits = engine::ui::Raycaster::RaycastAll(found);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &image.Object());
    EXPECT_TRUE(engine::ui::Raycaster::RaycastAll({2.0f, 2.0f}).empty());
  }
}

}  // namespace
}  // namespace forgerun::window_tests
