#pragma once
// Pre-built swords of a run, switched off and queued, so that adding one during play costs a
// switch-on. One build at a time: a new build cancels the one still running.
#include "1CodeBase/GameLogic/LevelLogic/LevelStages.h"
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class PlayerWeapons;
using ModelList = std::vector<std::shared_ptr<engine::ObjectTemplate>>;

class WeaponPool : public engine::Component {
 public:
  // Editor data.
  int32_t _poolSize = 50;
  ModelList _oneHandedSwordPrefabs;
  ModelList _oneHandedAxesPrefabs;
  ModelList _twoHandedSwordPrefabs;

  void InitializePoolAsync(Infrastructure::Factories::IGameFactory* gameFactory, PlayerWeapons* playerWeapons,
                           int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex, int32_t upgradeLevels,
                           std::shared_ptr<engine::ObjectTemplate> basePrefab, float damageMultiplier,
                           float healthMultiplier, int32_t batchSize);
  // An inactive sword with the three models of these levels under its holder; null without a template.
  engine::SceneObject* BuildTemplate(Infrastructure::Factories::IGameFactory* gameFactory,
                                     const std::shared_ptr<engine::ObjectTemplate>& basePrefab, int32_t bladeIndex,
                                     int32_t holderIndex, int32_t handleIndex, int32_t upgradeLevels);
  // The oldest idle sword, switched on and as it was built; null (with a warning) when none is left.
  engine::SceneObject* GetWeapon();
  void ReturnWeapon(engine::SceneObject& weapon);
  void ClearPool();
  const ModelList& GetPrefabListByStage(LevelLogic::LevelStages stage) const;
  static int32_t GetBlockPower(int32_t index);

  std::size_t Count() const { return _pool.size(); }
  bool IsBuilding() const { return _build.active; }

 private:
  struct Build {
    bool active = false;
    uint64_t generation = 0;
    engine::Ref<engine::SceneObject> weaponTemplate;
    PlayerWeapons* playerWeapons = nullptr;
    int32_t blade = 0, holder = 0, handle = 0;
    float damageMultiplier = 1.0f, healthMultiplier = 1.0f;
    int32_t built = 0;
  };

  engine::Routine BuildRoutine(uint64_t generation, int32_t batchSize);
  void BuildOne();
  void EndBuild();

  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  std::deque<engine::Ref<engine::SceneObject>> _pool;
  Build _build;
  uint64_t _generation = 0;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
