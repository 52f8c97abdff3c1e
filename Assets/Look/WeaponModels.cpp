/*
 * Builds three ranges of weapon models as lists of templates, each list made on first request and
 * kept until the program ends. Build runs a maker once per tier, and the maker turns the tier into
 * a size through Length and a colour through the palette. WeaponModels picks the list for a stage
 * and returns a reference to the shared one, not a copy.
 */
#include "Assets/Look/WeaponModels.h"

#include "Assets/Look/Models.h"
#include "Assets/Look/Palette.h"

#include <fmt/format.h>

namespace Assets::Look {
namespace {

using _1CodeBase::GameLogic::LevelLogic::LevelStages;

// Stronger models are longer and take the next material colour.
float Length(int tier) { return 1.0f + 0.05f * static_cast<float>(tier); }

std::unique_ptr<engine::SceneObject> Axe(int tier) {
  auto axe = std::make_unique<engine::SceneObject>("Axe");
  const float k = Length(tier);
  // The index is unchecked, so a tier must stay within 0 to 9; the loop in Build keeps to that as
  // long as the palette has a colour per model.
  const glm::vec4 head = Palette::Tiers[tier];
  AddPart(*axe, "Haft", Meshes::Cylinder(), Toon(Palette::Wood), glm::vec3(0.0f, 0.4f, 0.0f) * k,
          glm::vec3(0.07f, 0.9f, 0.07f) * k);
  AddPart(*axe, "Head", Meshes::Box(), Toon(head), glm::vec3(0.14f, 0.76f, 0.0f) * k, glm::vec3(0.3f, 0.26f, 0.05f) * k);
  AddPart(*axe, "Edge", Meshes::Prism(), Toon(head), glm::vec3(0.32f, 0.76f, 0.0f) * k,
          glm::vec3(0.08f, 0.34f, 0.05f) * k, {0.0f, 0.0f, -90.0f});
  return axe;
}

WeaponModelList Build(const char* name, std::unique_ptr<engine::SceneObject> (*make)(int)) {
  WeaponModelList list;
  for (int tier = 0; tier < WeaponModelsPerStage; ++tier)
    list.push_back(engine::ObjectTemplate::Build([&] {
      auto model = make(tier);
      // Names count from 1 while tiers count from 0, so tier 0 of the axes is "OneHandedAxe_01".
      model->SetName(fmt::format("{}_{:02}", name, tier + 1));
      return model;
    }));
  return list;
}

std::unique_ptr<engine::SceneObject> OneHanded(int tier) {
  return BuildSword({Palette::Tiers[tier], Palette::Gold, Palette::Leather, Palette::Gold, Length(tier)});
}

// The factor runs from 1.4 at tier 0 to 1.4 * 1.45 = 2.03 at tier 9.
std::unique_ptr<engine::SceneObject> TwoHanded(int tier) {
  return BuildSword({Palette::Tiers[tier], Palette::Steel, Palette::Leather, Palette::Tiers[tier], 1.4f * Length(tier)});
}

}  // namespace

const WeaponModelList& OneHandedSwordModels() {
  static const WeaponModelList list = Build("OneHandedSword", OneHanded);
  return list;
}

const WeaponModelList& OneHandedAxeModels() {
  static const WeaponModelList list = Build("OneHandedAxe", Axe);
  return list;
}

const WeaponModelList& TwoHandedSwordModels() {
  static const WeaponModelList list = Build("TwoHandedSword", TwoHanded);
  return list;
}

const WeaponModelList& WeaponModels(LevelStages stage) {
  switch (stage) {
    case LevelStages::OneHandedAxes: return OneHandedAxeModels();
    case LevelStages::TwoHandedSwords: return TwoHandedSwordModels();
    default: return OneHandedSwordModels();
  }
}

}  // namespace Assets::Look
