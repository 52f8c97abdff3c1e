#include "1CodeBase/StaticData/StaticDataService.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace _1CodeBase::StaticData {
namespace {

// Levels must be distinct within a folder: a second asset of a level is reported and left out.
template <class T>
std::map<int32_t, const T*> ByLevel(const char* folder) {
  std::map<int32_t, const T*> byLevel;
  for (const T* asset : engine::Resources::LoadAll<T>(folder)) {
    auto [it, added] = byLevel.emplace(asset->Level, asset);
    if (!added)
      engine::Log::Error("{}: {} has level {}, like {}; it is left out", folder, asset->AssetName(), asset->Level,
                         it->second->AssetName());
  }
  return byLevel;
}

// A single asset; a missing one is reported, and its consumers get null.
template <class T>
const T* Single(const char* path) {
  const T* asset = engine::Resources::Load<T>(path);
  if (!asset) engine::Log::Warning("{}: no configuration asset of its type", path);
  return asset;
}

}  // namespace

StaticDataService::StaticDataService() { Load(); }

void StaticDataService::Load() {
  _enchantmentBookConfigs = ByLevel<EnchantmentBookStaticData>(EnchantmentBooksDataPath);
  _enemies = ByLevel<EnemyStaticData>(EnemiesDataPath);
  _playerConfig = Single<PlayerStaticData>(PlayerConfigPath);
  _incomeConfig = Single<IncomeStaticData>(IncomeConfigPath);
  _dailyCalendarConfig = Single<DailyCalendarStaticData>(DailyCalendarConfigPath);
  _metaLayerConfig = Single<MetaLayerStaticData>(MetaLayerConfigPath);
  _finishConfig = Single<FinishStaticData>(FinishConfigPath);
  _mergeTableConfig = Single<MergeTableStaticData>(MergeTableConfigPath);
}

const EnemyStaticData* StaticDataService::ForEnemy(int32_t enemyLevel) const {
  auto it = _enemies.find(enemyLevel);
  return it == _enemies.end() ? nullptr : it->second;
}

}  // namespace _1CodeBase::StaticData
