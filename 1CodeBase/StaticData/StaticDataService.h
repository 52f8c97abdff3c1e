/*
 * Hands out configuration through getters that only return what one load pass stored. The
 * constructor runs Load, which fills two maps keyed by level and six single pointers. Callers
 * therefore need no separate load call, but must be ready for null.
 */
#pragma once
#include "1CodeBase/Services/StaticData/IStaticDataService.h"

namespace _1CodeBase::StaticData {

// Loads the configuration assets from the built-in resources once, in its constructor.
class StaticDataService final : public Services::StaticData::IStaticDataService {
 public:
  // The first two paths are folders whose assets are loaded together; each of the others names a
  // single asset.
  static constexpr const char* EnchantmentBooksDataPath = "StaticData/EnchantmentBooks";
  static constexpr const char* EnemiesDataPath = "StaticData/Enemies";
  static constexpr const char* PlayerConfigPath = "StaticData/PlayerConfig";
  static constexpr const char* IncomeConfigPath = "StaticData/IncomeConfig";
  static constexpr const char* DailyCalendarConfigPath = "StaticData/DailyCalendarConfig";
  static constexpr const char* MetaLayerConfigPath = "StaticData/MetaLayerConfig";
  static constexpr const char* FinishConfigPath = "StaticData/FinishConfig";
  static constexpr const char* MergeTableConfigPath = "StaticData/MergeTableConfig";

  StaticDataService();

  // A further call replaces both maps and all six pointers, so iterators into the maps must not be
  // kept across it.
  void Load() override;
  // Levels match exactly: a level without an asset gives null, not the nearest enemy.
  const EnemyStaticData* ForEnemy(int32_t enemyLevel) const override;
  // Null when the asset was not found, as with the other single-asset getters.
  const IncomeStaticData* IncomeConfig() const override { return _incomeConfig; }
  const PlayerStaticData* PlayerConfig() const override { return _playerConfig; }
  const MetaLayerStaticData* MetaLayerConfig() const override { return _metaLayerConfig; }
  const FinishStaticData* FinishConfig() const override { return _finishConfig; }
  const DailyCalendarStaticData* DailyCalendarConfig() const override { return _dailyCalendarConfig; }
  const MergeTableStaticData* MergeTableConfig() const override { return _mergeTableConfig; }
  // A reference to the member itself, valid only while the service lives.
  const EnchantmentBookConfigMap& EnchantmentBookConfigs() const override { return _enchantmentBookConfigs; }

 private:
  EnchantmentBookConfigMap _enchantmentBookConfigs;
  std::map<int32_t, const EnemyStaticData*> _enemies;
  const PlayerStaticData* _playerConfig = nullptr;
  const IncomeStaticData* _incomeConfig = nullptr;
  const DailyCalendarStaticData* _dailyCalendarConfig = nullptr;
  const MetaLayerStaticData* _metaLayerConfig = nullptr;
  const FinishStaticData* _finishConfig = nullptr;
  const MergeTableStaticData* _mergeTableConfig = nullptr;
};

}  // namespace _1CodeBase::StaticData
