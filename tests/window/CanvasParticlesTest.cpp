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

// A spark on a screen is round, not a square, and fades as it ages.
TEST_F(CanvasParticlesTest, AScreensSparksAreRoundAndFadeOverTheirLife) {
  auto& canvas = AddCanvas();
  AddImage(canvas.Object(), {0, 0}, {400, 400}, {0.1f, 0.1f, 0.1f, 1.0f});
  engine::ParticleSystemSettings settings;
  settings.playOnAwake = false;
  settings.rateOverTime = 0.0f;
  settings.bursts.push_back({0.0f, 1});
  settings.startSpeed = 0.0f;
  settings.startSize = 120.0f;
  settings.startLifetime = 2.0f;
  settings.shapeRadius = 0.0f;
  settings.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
  settings.endAlpha = 0.0f;
  auto& particles = AddRect(canvas.Object(), {0, 0}, {10, 10}, "Particles").AddComponent<engine::ParticleSystem>(settings);
  particles.Play();
  Shot fresh = Shoot(2);
  const glm::vec2 centre = engine::ui::RectTransform::Of(particles.Object())->ScreenRect().Center();
  const float half = 60.0f * engine::ui::RectTransform::Of(canvas.Object())->LossyScale().x;
  const glm::vec3 middle = fresh.AtScreen(centre);
  EXPECT_GT(middle.r, 0.8f) << Show(middle);
  // The corner of the square it stands in shows the backdrop.
  const glm::vec3 corner = fresh.AtScreen(centre + glm::vec2(half * 0.85f, half * 0.85f));
  EXPECT_TRUE(Near(corner, {0.1f, 0.1f, 0.1f})) << Show(corner);
  // Most of its life gone: much dimmer than when it was new.
  Shot old = Shoot(80);
  const glm::vec3 faded = old.AtScreen(centre);
  EXPECT_LT(faded.r, 0.6f) << Show(faded);
  EXPECT_GT(faded.r, 0.1f) << Show(faded);
}

}  // namespace
}  // namespace forgerun::window_tests
