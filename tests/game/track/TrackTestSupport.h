/*
 * Loads the level manager's template from the asset catalogue and follows its link to the level
 * template, so tests work on the prefab the manager itself refers to. LayLevel instantiates that
 * prefab, sets the progress and runs the generator; PlacedElements then reads the result back from
 * the scene. The helpers hand out plain pointers and references, which own nothing and are good
 * only while the object behind them lives.
 */
#pragma once
// Shared pieces of the track tests: the level template from the game's assets, a crowd of real
// swords, and the placed elements of a laid track in track order.
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralLevelGenerator.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"
#include "1CodeBase/GameLogic/SwordLogic/ElementEffects.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "Assets/Player/PlayerTemplates.h"
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"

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

// A real crowd of n swords from the player's sword template and pool, led by an empty merge
// table's sword; every sword then carries `damage`.
inline PlayerLogic::PlayerWeapons& MakeCrowd(int n, int damage = 10) {
  auto& table = engine::SceneObject::Create("MergeTable");
  auto& mergeTable = table.AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
  mergeTable.TableWeapon = &table.CreateChild("TableWeapon").AddComponent<_1CodeBase::GameLogic::MergeTableLogic::TableWeapon>();
  auto& crowdObject = engine::SceneObject::Create("Crowd");
  auto& holder = crowdObject.CreateChild("SwordsHolder");
  auto& pool = crowdObject.AddComponent<PlayerLogic::WeaponPool>();
  pool._poolSize = 50;
  auto& crowd = crowdObject.AddComponent<PlayerLogic::PlayerWeapons>();
  crowd._weaponPool = &pool;
  crowd._weaponPrefab = Assets::Player::SwordTemplate();
  crowd._weaponsHolder = &holder.GetTransform();
  // The links above have to be set before this, as the crowd needs its pool, prefab and holder to
  // make swords in the next call. The two null arguments stand for collaborators this crowd goes
  // without.
  crowd.Construct(&mergeTable, nullptr, nullptr);
  crowd.ConstructWeapons();
  // Swords made by ConstructWeapons count towards n. The loop ends at the first refusal, so the
  // crowd can stay below n instead of hanging the test.
  while (static_cast<int>(crowd.Weapons.size()) < n && crowd.AddWeapon()) {
  }
  // Done last so that it reaches the swords just added; one that a test adds later isn't covered.
  for (auto& w : crowd.WeaponScripts) w->Damage = damage;
  return crowd;
}

struct Placed {
  float z;
  std::string name;
  float length = 0.0f;  // its ProceduralZPosAdjustment, as laid
  bool operator==(const Placed&) const = default;
};

// Every element under the level's holders, in track order.
inline std::vector<Placed> PlacedElements(const engine::SceneObject& level) {
  std::vector<Placed> out;
  for (const char* holder : {"AnvilsHolder", "EnemiesHolder", "GiftBoxesHolder", "GatesHolder", "CoinsHolder",
                             "ObstaclesHolder", "SliceablesHolder"})
    if (auto* h = level.FindChild(holder))
      for (auto& child : h->Children()) {
        auto* adjustment = child->GetComponent<LevelLogic::ProceduralZPosAdjustment>();
        out.push_back({child->GetTransform().Position().z, child->Name(), adjustment ? adjustment->LastZPos : 0.0f});
      }
  // The sort is stable, so elements at the same z stay in the order of the holders listed above
  // and the result doesn't vary between runs.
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
  // Progress is set by hand before Initialize, which lays the track from it.
  manager.SetRunsCompleted(runsCompleted);
  auto& table = managerObject.AddComponent<_1CodeBase::GameLogic::MergeTableLogic::MergeTable>();
  auto& object = engine::Instantiate(LevelTemplate());
  auto* level = object.GetComponent<LevelLogic::Level>();
  level->Index = levelIndex;
  level->IsBossLevel = boss;
  auto* generator = object.GetComponent<LevelLogic::ProceduralLevelGenerator>();
  // Comes last before Initialize, so a change to the generator takes effect on the track. An empty
  // function means no edit, and calling it would throw.
  if (edit) edit(*generator);
  generator->Initialize(manager, table, *level);
  return {&object, level, generator, &manager};
}

}  // namespace forgerun::testing::track
