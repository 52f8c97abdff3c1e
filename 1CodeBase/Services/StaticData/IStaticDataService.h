#pragma once
#include <cstdint>
#include <map>

#include "1CodeBase/Services/IService.h"
#include "1CodeBase/StaticData/DailyCalendarStaticData.h"
#include "1CodeBase/StaticData/EnchantmentBookStaticData.h"
#include "1CodeBase/StaticData/EnemyStaticData.h"
#include "1CodeBase/StaticData/FinishStaticData.h"
#include "1CodeBase/StaticData/IncomeStaticData.h"
#include "1CodeBase/StaticData/MergeTableStaticData.h"
#include "1CodeBase/StaticData/MetaLayerStaticData.h"
#include "1CodeBase/StaticData/PlayerStaticData.h"

namespace _1CodeBase::Services::StaticData {

// The configuration assets, loaded once and read-only. A single asset that is missing (or could not
// be read) is null.
class IStaticDataService : public IService {
 public:
  using EnchantmentBookConfigMap = std::map<int32_t, const _1CodeBase::StaticData::EnchantmentBookStaticData*>;

  virtual void Load() = 0;
  // Null for a level without an asset.
  virtual const _1CodeBase::StaticData::EnemyStaticData* ForEnemy(int32_t enemyLevel) const = 0;
  virtual const _1CodeBase::StaticData::IncomeStaticData* IncomeConfig() const = 0;
  virtual const _1CodeBase::StaticData::PlayerStaticData* PlayerConfig() const = 0;
  virtual const _1CodeBase::StaticData::MetaLayerStaticData* MetaLayerConfig() const = 0;
  virtual const _1CodeBase::StaticData::FinishStaticData* FinishConfig() const = 0;
  virtual const _1CodeBase::StaticData::DailyCalendarStaticData* DailyCalendarConfig() const = 0;
  virtual const _1CodeBase::StaticData::MergeTableStaticData* MergeTableConfig() const = 0;
  // By book level.
  virtual const EnchantmentBookConfigMap& EnchantmentBookConfigs() const = 0;
};

}  // namespace _1CodeBase::Services::StaticData
