#pragma once
// Shared pieces of the track tests: the level template from the game's assets, a crowd of plain
// swords, and the placed elements of a laid track in track order.
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "harness/GameHarness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace forgerun::testing::track {

namespace LevelLogic = _1CodeBase::GameLogic::LevelLogic;
namespace PlayerLogic = _1CodeBase::GameLogic::PlayerLogic;
namespace SwordLogic = _1CodeBase::GameLogic::SwordLogic;

inline const engine::ObjectTemplate& LevelManagerTemplate() {
  auto* t = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
      _1CodeBase::Infrastructure::AssetManagement::AssetAddress::LevelManagerPath));
  return *t;
}

inline const LevelLogic::LevelManager& ManagerTemplate() {
  return *LevelManagerTemplate().Root().GetComponent<LevelLogic::LevelManager>();
}

inline const engine::ObjectTemplate& LevelTemplate() { return *ManagerTemplate().ProceduralLevelPrefab; }

// A crowd of n swords under one object.
inline PlayerLogic::PlayerWeapons& MakeCrowd(int n, int damage = 10) {
  auto& crowdObject = engine::SceneObject::Create("Crowd");
  auto& crowd = crowdObject.AddComponent<PlayerLogic::PlayerWeapons>();
  for (int i = 0; i < n; ++i) {
    auto& sword = crowdObject.CreateChild("Sword");
    auto& effects = sword.CreateChild("ElementEffects").AddComponent<SwordLogic::ElementEffects>();
    auto& weapon = sword.AddComponent<SwordLogic::Weapon>();
    weapon.ElementEffects = &effects;
    weapon.Damage = damage;
    crowd.Add(weapon);
  }
  return crowd;
}

// A body of the crowd's layer over a trigger for a few steps, as a passing crowd.
inline void CrowdEnters(GameHarness& game, engine::SceneObject& trigger) {
  auto& body = engine::SceneObject::Create("CrowdBody");
  body.SetLayer(engine::Layers::NameToLayer("Crowd"));
  glm::vec3 at = trigger.GetTransform().Position();
  if (auto* collider = trigger.GetComponent<engine::Collider>()) at = trigger.GetTransform().TransformPoint(collider->Center());
  body.GetTransform().SetPosition(at);
  body.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetIsTrigger(true);
  body.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  game.Step(3);
  engine::DestroyNow(body);
}

struct Placed {
  float z;
  std::string name;
  bool operator==(const Placed&) const = default;
};

// Every element under the level's holders, in track order.
inline std::vector<Placed> PlacedElements(const engine::SceneObject& level) {
  std::vector<Placed> out;
  for (const char* holder : {"AnvilsHolder", "EnemiesHolder", "GiftBoxesHolder", "GatesHolder", "CoinsHolder",
                             "ObstaclesHolder", "SliceablesHolder"})
    if (auto* h = level.FindChild(holder))
      for (auto& child : h->Children()) out.push_back({child->GetTransform().Position().z, child->Name()});
  std::stable_sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
  return out;
}

// A level object laid by its generator, with a level manager at the given progress.
struct LaidLevel {
  engine::SceneObject* object = nullptr;
  LevelLogic::Level* level = nullptr;
  LevelLogic::ProceduralLevelGenerator* generator = nullptr;
  LevelLogic::LevelManager* manager = nullptr;
};

inline LaidLevel LayLevel(int runsCompleted, int levelIndex, bool boss = false,
                          const std::function<void(LevelLogic::ProceduralLevelGenerator&)>& edit = {}) {
  auto& managerObject = engine::SceneObject::Create("LevelManager");
  auto& manager = managerObject.AddComponent<LevelLogic::LevelManager>();
  manager.SetRunsCompleted(runsCompleted);
  auto& table = managerObject.AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
  auto& object = engine::Instantiate(LevelTemplate());
  auto* level = object.GetComponent<LevelLogic::Level>();
  level->Index = levelIndex;
  level->IsBossLevel = boss;
  auto* generator = object.GetComponent<LevelLogic::ProceduralLevelGenerator>();
  if (edit) edit(*generator);
  generator->Initialize(manager, table, *level);
  return {&object, level, generator, &manager};
}

}  // namespace forgerun::testing::track
