#pragma once
#include <cstdint>
#include <memory>

#include "1CodeBase/StaticData/EffectType.h"
#include "engine/assets/Sprite.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// One book: only what the merge table and the end-of-run screen read and advance of it so far.
// Stars, prices and equipping come with the books themselves.
class EnchantmentBook {
 public:
  int32_t Level = 1;
  int32_t LevelsToUnlock = 1;
  bool IsEquipped = false;
  StaticData::EffectType EffectType = StaticData::EffectType::Income;
  float BaseEffectMultiplier = 1.0f;
  float EffectMultiplier = 1.0f;
  std::shared_ptr<engine::Sprite> UnlockedIcon;
  std::shared_ptr<engine::Sprite> UnlockedVisualRewardIcon;
  std::shared_ptr<engine::Sprite> LockedVisualRewardIcon;
  float PercentageCompleted = 0.0f;
  bool IsUnlocked = false;

  engine::Event<EnchantmentBook*> OnCompleted;
  engine::Event<EnchantmentBook*> OnUnlocked;

  bool IsCompleted() const { return _isCompleted; }
  void SetIsCompleted(bool value) {
    _isCompleted = value;
    if (value) OnCompleted.Raise(this);
  }
  void Unlock() {
    IsUnlocked = true;
    OnUnlocked.Raise(this);
  }

 private:
  bool _isCompleted = false;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
