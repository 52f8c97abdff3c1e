/*
 * Builds three particle templates, each on its first request and then kept in a function-local
 * static that later callers share. A template is a root with one child per burst, so one placed
 * effect can mix colours, speeds and cone angles. Settings come from Burst by value, and a caller
 * may change its copy before AddBurst uses it.
 */
#include "Assets/Finish/FinishEffects.h"

#include <iterator>
#include <string>

#include "Assets/Look/Palette.h"
#include "Assets/Look/TrackLook.h"
#include "engine/particles/ParticleSystem.h"

namespace Assets::Finish {
namespace {

namespace Look = Assets::Look;

// A single burst upwards, played once as the effect is placed; the spawner removes it.
engine::ParticleSystemSettings Burst(glm::vec4 color, int count, float speed, float size, float radius, float angle,
                                     uint32_t seed) {
  engine::ParticleSystemSettings s;
  s.looping = false;
  s.duration = 1.0f;
  s.startLifetime = 1.6f;
  s.startSpeed = speed;
  s.startSize = size;
  s.startColor = color;
  // No steady emission: the single burst at time 0 releases all the particles, so count is the
  // total. They live 1.6 seconds and so outlast the 1 second duration.
  s.rateOverTime = 0.0f;
  s.bursts = {{0.0f, count}};
  s.shapeRadius = radius;
  s.shapeAngle = angle;
  // Particles already released stay on their paths if the effect's object moves.
  s.simulationSpace = engine::ParticleSimulationSpace::World;
  s.randomSeed = seed;
  // Sparks that die out rather than squares that vanish.
  s.endAlpha = 0.0f;
  s.endSize = 0.4f;
  return s;
}

void AddBurst(engine::SceneObject& root, const std::string& name, const engine::ParticleSystemSettings& settings) {
  auto& o = root.CreateChild(name);
  o.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone opens upwards
  o.AddComponent<engine::ParticleSystem>(settings);
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> ConfettiEffect() {
  static const auto effect = [] {
    auto root = std::make_unique<engine::SceneObject>("Confetti");
    const glm::vec4 colors[] = {Look::Palette::Gold, Look::Palette::ButtonAlt,
                                Look::Palette::Danger, Look::Palette::Button, Look::Palette::Gem};
    // Five colours of 24 pieces make 120 in all. The seeds run from 11 to 15, so the colours do
    // not follow identical paths.
    for (uint32_t i = 0; i < std::size(colors); ++i)
      AddBurst(*root, "Confetti_" + std::to_string(i), Burst(colors[i], 24, 9.0f, 0.25f, 3.0f, 35.0f, 11 + i));
    return std::make_shared<engine::ObjectTemplate>(std::move(root));
  }();
  return effect;
}

std::shared_ptr<engine::ObjectTemplate> BossDeathEffect() {
  static const auto effect = [] {
    auto root = std::make_unique<engine::SceneObject>("BossDeathEffect");
    AddBurst(*root, "Shards", Burst(Look::Palette::Boss, 60, 7.0f, 0.5f, 2.5f, 70.0f, 21));
    AddBurst(*root, "Sparks", Burst(Look::TrackPalette::BossCore, 30, 11.0f, 0.3f, 1.0f, 50.0f, 22));
    return std::make_shared<engine::ObjectTemplate>(std::move(root));
  }();
  return effect;
}

std::shared_ptr<engine::ObjectTemplate> BossHitEffect() {
  static const auto effect = [] {
    auto root = std::make_unique<engine::SceneObject>("BossHitEffect");
    auto sparks = Burst({1.0f, 0.9f, 0.5f, 1.0f}, 14, 6.0f, 0.35f, 0.2f, 60.0f, 31);
    // Much shorter than the default 1.6, so sparks of quick strikes do not pile up: at speed 6
    // they cover about 2.7 units.
    sparks.startLifetime = 0.45f;
    AddBurst(*root, "Sparks", sparks);
    return std::make_shared<engine::ObjectTemplate>(std::move(root));
  }();
  return effect;
}

}  // namespace Assets::Finish
