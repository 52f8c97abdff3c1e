/*
 * Holds the state of one book and tells listeners when it changes. The configuration values are
 * fixed at construction, the stars move through Upgrade, and price and multiplier are derived from
 * them. The actions raise events, whereas most plain setters just store a value, so the choice
 * between the two decides whether EnchantmentBooks hears of a change.
 */
#pragma once
#include <cstdint>
#include <string>

#include "1CodeBase/Data/EnchantmentBooksData.h"
#include "1CodeBase/StaticData/EnchantmentBookStaticData.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

// One book: its configuration, its saved stars, unlock and progress, and its own events.
class EnchantmentBook {
 public:
  // Also the upper bound to which saved stars are clamped.
  static constexpr int32_t kMaxStars = 5;
  // Coins paid when a book that is already unlocked is unlocked again.
  static constexpr int32_t kOwnedBookRefund = 100;

  // The wallet is kept by reference and must outlive the book; the saved data is read during
  // construction and not kept.
  EnchantmentBook(const StaticData::EnchantmentBookStaticData& enchantmentBookConfig, bool isUnlocked,
                  float percentageCompleted, const Data::EnchantmentBooksData& enchantmentBooksData,
                  PlayerLogic::Wallet& wallet);
  // EnchantmentBooks hands out pointers to its books and its listeners get references, so a book
  // has one identity and is not copied.
  EnchantmentBook(const EnchantmentBook&) = delete;
  EnchantmentBook& operator=(const EnchantmentBook&) = delete;

  void Upgrade();
  void Equip();
  void Unequip();
  void Unlock();

  int32_t Level() const { return _level; }
  int32_t Rarity() const { return _rarity; }
  int32_t LevelsToUnlock() const { return _levelsToUnlock; }
  StaticData::EffectType EffectType() const { return _effectType; }
  float BaseEffectMultiplier() const { return _baseEffectMultiplier; }
  float EffectMultiplierStep() const { return _effectMultiplierStep; }
  int32_t BaseUpgradePrice() const { return _baseUpgradePrice; }
  int32_t UpgradePriceStep() const { return _upgradePriceStep; }
  // Asset keys of the pictures.
  const std::string& UnlockedIcon() const { return _unlockedIcon; }
  const std::string& LockedIcon() const { return _lockedIcon; }
  const std::string& UnlockedVisualRewardIcon() const { return _unlockedVisualRewardIcon; }
  const std::string& LockedVisualRewardIcon() const { return _lockedVisualRewardIcon; }
  const std::string& Prefab() const { return _prefab; }

  int32_t Stars() const { return _stars; }
  float EffectMultiplier() const { return _effectMultiplier; }
  // Price of the next star, recalculated after each upgrade.
  int32_t UpgradePrice() const { return _upgradePrice; }
  bool IsEquipped() const { return _isEquipped; }
  // Changes the flag alone: no event, and no other book is taken off.
  void SetIsEquipped(bool value) { _isEquipped = value; }
  bool IsUnlocked() const { return _isUnlocked; }
  // Unlike Unlock, neither raises OnUnlocked nor pays the refund.
  void SetIsUnlocked(bool value) { _isUnlocked = value; }
  bool IsCompleted() const { return _isCompleted; }
  // Raises OnCompleted every time it is set to true.
  void SetIsCompleted(bool value);
  float PercentageCompleted() const { return _percentageCompleted; }
  // Leaves IsCompleted as it is, even at 1.0; SetIsCompleted has to be called for that.
  void SetPercentageCompleted(float value) { _percentageCompleted = value; }

  engine::Event<EnchantmentBook&> OnCompleted;
  engine::Event<EnchantmentBook&> OnUnlocked;
  engine::Event<EnchantmentBook&> OnUpgraded;
  engine::Event<EnchantmentBook&> OnEquipped;
  engine::Event<EnchantmentBook&> OnUnequipped;

 private:
  void Recalculate();

  int32_t _level;
  int32_t _rarity;
  int32_t _levelsToUnlock;
  StaticData::EffectType _effectType;
  float _baseEffectMultiplier;
  float _effectMultiplierStep;
  std::string _unlockedIcon, _lockedIcon, _unlockedVisualRewardIcon, _lockedVisualRewardIcon, _prefab;
  int32_t _baseUpgradePrice;
  int32_t _upgradePriceStep;
  // Stays within 0..kMaxStars: the constructor clamps it and Upgrade stops at the maximum.
  int32_t _stars = 0;
  float _effectMultiplier = 1.0f;
  int32_t _upgradePrice = 0;
  bool _isEquipped = false;
  bool _isUnlocked = false;
  bool _isCompleted = false;
  float _percentageCompleted = 0.0f;
  PlayerLogic::Wallet& _wallet;
};

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
