// Particles inside a screen are drawn with the screen, over what lies under them in it.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include "engine/particles/ParticleSystem.h"

namespace forgerun::window_tests {
namespace {

class CanvasParticlesTest : public WindowTest {};

TEST_F(CanvasParticlesTest, AScreensParticlesAreDrawnInItsSpaceAndOrder) {
  auto& canvas = AddCanvas();
  AddImage(canvas.Object(), {0, 0}, {400, 400}, {0.1f, 0.1f, 0.1f, 1.0f});
  engine::ParticleSystemSettings settings;
  settings.playOnAwake = false;
  settings.looping = true;
  settings.rateOverTime = 0.0f;
  settings.bursts.push_back({0.0f, 1});
  settings.startSpeed = 0.0f;
  settings.startSize = 60.0f;
  settings.startLifetime = 10.0f;
  settings.shapeRadius = 0.0f;
  settings.startColor = {1.0f, 0.0f, 1.0f, 1.0f};
  auto& particles = AddRect(canvas.Object(), {0, 0}, {10, 10}, "Particles").AddComponent<engine::ParticleSystem>(settings);
  Shot quiet = Shoot(2);
  const glm::vec2 centre = engine::ui::RectTransform::Of(particles.Object())->ScreenRect().Center();
  // Not played on wake: nothing but the dark square.
  EXPECT_TRUE(Near(quiet.AtScreen(centre), {0.1f, 0.1f, 0.1f})) << Show(quiet.AtScreen(centre));
  particles.Play();
  Shot shot = Shoot(3);
  EXPECT_TRUE(Near(shot.AtScreen(centre), {1.0f, 0.0f, 1.0f})) << Show(shot.AtScreen(centre));
}

}  // namespace
}  // namespace forgerun::window_tests
