#pragma once
// One enchantment book: what its listeners read of it so far.
#include "1CodeBase/StaticData/EffectType.h"

#include <cstdint>
#include <memory>

#include "engine/assets/Sprite.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

class EnchantmentBook {
 public:
  int32_t Level = 1;
  int32_t Stars = 0;
  StaticData::EffectType EffectType = StaticData::EffectType::Income;
  float BaseEffectMultiplier = 1.0f;
  float EffectMultiplierStep = 0.0f;
  bool IsEquipped = false;
  std::shared_ptr<engine::Sprite> UnlockedIcon;

  float EffectMultiplier() const { return BaseEffectMultiplier + EffectMultiplierStep * static_cast<float>(Stars); }
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
