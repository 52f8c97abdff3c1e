#pragma once
#include <cstdint>
#include <string>

#include "1CodeBase/StaticData/EffectType.h"
#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

// One book, keyed by its level (1, 2, 3, ... without gaps).
class EnchantmentBookStaticData : public engine::Asset {
 public:
  // Index of the book's card template.
  int32_t Rarity = 0;
  int32_t Level = 0;
  // Finished runs that fill the book; at least 1.
  int32_t LevelsToUnlock = 1;
  StaticData::EffectType EffectType = StaticData::EffectType::Income;
  float BaseEffectMultiplier = 1.0f;
  float EffectMultiplierStep = 0.0f;
  // Asset keys of the book's model template and its four pictures; empty when none is set.
  std::string Prefab;
  std::string UnlockedIcon;
  std::string LockedIcon;
  std::string VisualRewardIcon;
  std::string LockedVisualRewardIcon;
  int32_t BaseUpgradePrice = 0;
  int32_t UpgradePriceStep = 0;
};

}  // namespace _1CodeBase::StaticData
