/*
 * Builds the run's spare swords a few per frame and hands them out from the front of a queue.
 * InitializePoolAsync makes one inactive template, and BuildRoutine clones it through BuildOne
 * until _poolSize swords exist; EndBuild then destroys the template. GetWeapon may step in and
 * finish the cloning early, so the routine and GetWeapon share their progress in _build. Returned
 * swords go to the back of the queue.
 */
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace _1CodeBase::GameLogic::PlayerLogic {

using LevelLogic::LevelStages;
using Services::Log::Log;
using SwordLogic::Weapon;

int32_t WeaponPool::GetBlockPower(int32_t index) { return Weapon::GetBlockPower(index); }

// Any stage without its own case falls back to the one-handed swords.
const ModelList& WeaponPool::GetPrefabListByStage(LevelStages stage) const {
  switch (stage) {
    case LevelStages::TwoHandedSwords: return _twoHandedSwordPrefabs;
    case LevelStages::OneHandedAxes: return _oneHandedAxesPrefabs;
    default: return _oneHandedSwordPrefabs;
  }
}

engine::SceneObject* WeaponPool::BuildTemplate(Infrastructure::Factories::IGameFactory* gameFactory,
                                               const std::shared_ptr<engine::ObjectTemplate>& basePrefab,
                                               int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex,
                                               int32_t upgradeLevels) {
  if (!_gameFactory) _gameFactory = gameFactory;
  if (!basePrefab) {
    Log::Error("No sword template to build the crowd from");
    return nullptr;
  }
  engine::SceneObject& copy = engine::Instantiate(*basePrefab);
  // Inactive from the start, so clones of the template stay out of play until they are switched
  // on.
  copy.SetActive(false);
  auto* weapon = copy.GetComponent<Weapon>();
  if (!weapon) return &copy;
  weapon->Weapons.clear();

  auto* levelManager = _gameFactory ? _gameFactory->LevelManager() : nullptr;
  const ModelList& models =
      GetPrefabListByStage(levelManager ? levelManager->CurrentStage() : LevelStages::OneHandedSwords);
  engine::Transform* holder = weapon->WeaponsHolder ? weapon->WeaponsHolder.Get() : &copy.GetTransform();
  if (models.empty()) return &copy;
  // The level sum picks the first of three consecutive models, clamped to the list. A sum of 5
  // with 7 models gives indices 5, 6 and 6. The sum is 64-bit so that large levels cannot overflow
  // it.
  const int64_t base = int64_t{upgradeLevels} + GetBlockPower(bladeIndex) + GetBlockPower(holderIndex) +
                       GetBlockPower(handleIndex);
  for (int k = 0; k < 3; ++k) {
    int64_t index = std::clamp<int64_t>(base + k, 0, static_cast<int64_t>(models.size()) - 1);
    if (!models[index]) continue;
    engine::InstantiateOptions options;
    options.parent = holder;
    engine::SceneObject& model = engine::Instantiate(*models[index], options);
    // Only the first of the three shows; the others are kept in the sword's Weapons list.
    model.SetActive(k == 0);
    weapon->Weapons.emplace_back(&model);
  }
  return &copy;
}

void WeaponPool::InitializePoolAsync(Infrastructure::Factories::IGameFactory* gameFactory,
                                     PlayerWeapons* playerWeapons, int32_t bladeIndex, int32_t holderIndex,
                                     int32_t handleIndex, int32_t upgradeLevels,
                                     std::shared_ptr<engine::ObjectTemplate> basePrefab, float damageMultiplier,
                                     float healthMultiplier, int32_t batchSize) {
  _gameFactory = gameFactory;
  // A build still running (the ad upgrade during the run-start build) ends here with its own template.
  if (_build.active) EndBuild();
  ClearPool();
  Build build;
  build.active = true;
  // A new number for each build lets a routine left over from an earlier one see that it is
  // outdated and stop.
  build.generation = ++_generation;
  build.weaponTemplate = BuildTemplate(gameFactory, basePrefab, bladeIndex, holderIndex, handleIndex, upgradeLevels);
  build.playerWeapons = playerWeapons;
  build.blade = bladeIndex;
  build.holder = holderIndex;
  build.handle = handleIndex;
  build.damageMultiplier = damageMultiplier;
  build.healthMultiplier = healthMultiplier;
  _build = build;
  if (!_build.weaponTemplate) {
    _build.active = false;
    return;
  }
  StartRoutine(BuildRoutine(_build.generation, std::max(batchSize, 1)));
}

// Progress is read from _build after each wait, since GetWeapon may have built swords or ended the
// build meanwhile. With a batch size of 5 the routine pauses after swords 0, 5 and 10; with 1,
// after each sword.
engine::Routine WeaponPool::BuildRoutine(uint64_t generation, int32_t batchSize) {
  while (_build.active && _build.generation == generation && _build.weaponTemplate && _build.built < _poolSize) {
    int32_t i = _build.built;
    BuildOne();
    if (i % batchSize == 0) co_await engine::WaitForFrame{};
  }
  if (_build.active && _build.generation == generation) EndBuild();
}

void WeaponPool::BuildOne() {
  engine::InstantiateOptions options;
  options.parent = &GetTransform();
  options.worldPositionStays = true;
  engine::SceneObject& sword = engine::Instantiate(*_build.weaponTemplate, options);
  if (auto* weapon = sword.GetComponent<Weapon>())
    weapon->Construct(_build.playerWeapons, _build.blade, _build.holder, _build.handle, _build.damageMultiplier,
                      _build.healthMultiplier);
  sword.SetActive(false);
  _pool.emplace_back(&sword);
  ++_build.built;
}

// Also called for a build that is cut short, so the completion message depends on the count
// reached.
void WeaponPool::EndBuild() {
  if (_build.weaponTemplate) engine::DestroyNow(*_build.weaponTemplate);
  _build.weaponTemplate = nullptr;
  bool finished = _build.built >= _poolSize;
  _build.active = false;
  if (finished) Log::Info("Sword pool initialization complete.");
}

engine::SceneObject* WeaponPool::GetWeapon() {
  // A sword asked for while the build is still under way (an add in the first frames of a run)
  // is served from the finished build rather than missed.
  while (_pool.empty() && _build.active && _build.weaponTemplate && _build.built < _poolSize) BuildOne();
  // Ends a build that was just completed above, freeing the template now; the waiting routine then
  // finds the build inactive and leaves.
  if (_build.active && _build.built >= _poolSize) EndBuild();
  while (!_pool.empty() && !_pool.front()) _pool.pop_front();
  if (_pool.empty()) {
    Log::Warning("Weapon pool exhausted! Consider increasing the pool size.");
    return nullptr;
  }
  engine::SceneObject* sword = _pool.front().Get();
  _pool.pop_front();
  // A returned sword may carry changed stats from its last use, so it is reset before it is
  // switched on.
  if (auto* weapon = sword->GetComponent<Weapon>()) weapon->RestoreConstructedState();
  sword->SetActive(true);
  return sword;
}

void WeaponPool::ReturnWeapon(engine::SceneObject& weapon) {
  weapon.SetActive(false);
  _pool.emplace_back(&weapon);
}

// Destroys only the idle swords in the queue; swords that were handed out are not touched.
void WeaponPool::ClearPool() {
  while (!_pool.empty()) {
    if (auto* sword = _pool.front().Get()) engine::DestroyNow(*sword);
    _pool.pop_front();
  }
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
