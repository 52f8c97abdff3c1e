#pragma once
#include <memory>

#include "1CodeBase/StaticData/EffectType.h"
#include "engine/assets/Sprite.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// One book; only what the merge table reads of it so far.
class EnchantmentBook {
 public:
  bool IsEquipped = false;
  StaticData::EffectType EffectType = StaticData::EffectType::Income;
  float EffectMultiplier = 1.0f;
  std::shared_ptr<engine::Sprite> UnlockedIcon;

  bool IsCompleted() const { return _isCompleted; }
  void SetIsCompleted(bool value) { _isCompleted = value; }

 private:
  bool _isCompleted = false;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
