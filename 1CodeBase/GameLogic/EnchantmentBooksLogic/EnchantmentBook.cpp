/*
 * Keeps the price and effect of a book in step with its stars and takes upgrade coins from the
 * wallet. Each action changes the state first and raises its event afterwards, because
 * EnchantmentBooks listens and saves by reading the book back.
 */
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBook.h"

#include <algorithm>
#include <fmt/format.h>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {

EnchantmentBook::EnchantmentBook(const StaticData::EnchantmentBookStaticData& config, bool isUnlocked,
                                 float percentageCompleted, const Data::EnchantmentBooksData& data,
                                 PlayerLogic::Wallet& wallet)
    : _level(config.Level),
      _rarity(config.Rarity),
      _levelsToUnlock(config.LevelsToUnlock),
      _effectType(config.EffectType),
      _baseEffectMultiplier(config.BaseEffectMultiplier),
      _effectMultiplierStep(config.EffectMultiplierStep),
      _unlockedIcon(config.UnlockedIcon),
      _lockedIcon(config.LockedIcon),
      _unlockedVisualRewardIcon(config.VisualRewardIcon),
      _lockedVisualRewardIcon(config.LockedVisualRewardIcon),
      _prefab(config.Prefab),
      _baseUpgradePrice(config.BaseUpgradePrice),
      _upgradePriceStep(config.UpgradePriceStep),
      _wallet(wallet) {
  // Level 1 is stored at position 0. The max keeps a level below 1 from turning into a huge
  // size_t, and the test on the next line stops it from reading the stars of level 1.
  const auto position = static_cast<size_t>(std::max(_level - 1, 0));
  if (_level >= 1 && position < data.EnchantmentBookStars.size()) _stars = data.EnchantmentBookStars[position];
  // A damaged save must not give prices and multipliers past the last star or below the first.
  if (_stars < 0 || _stars > kMaxStars) {
    engine::Log::Warning("EnchantmentBook Level {0}: saved stars {1} out of 0..{2}, clamped", _level, _stars, kMaxStars);
    _stars = std::clamp(_stars, 0, kMaxStars);
  }
  _isUnlocked = isUnlocked;
  _percentageCompleted = percentageCompleted;
  // Set directly and not through SetIsCompleted, so loading a finished book raises no OnCompleted.
  _isCompleted = engine::Approximately(percentageCompleted, 1.0f);
  Recalculate();
}

// Has to follow every change of _stars. With a base price of 100, a step of 50 and 3 stars, the
// next upgrade costs 250.
void EnchantmentBook::Recalculate() {
  _upgradePrice = _baseUpgradePrice + _upgradePriceStep * _stars;
  _effectMultiplier = _baseEffectMultiplier + _effectMultiplierStep * static_cast<float>(_stars);
}

void EnchantmentBook::Upgrade() {
  // A balance equal to the price is enough; a refused upgrade changes nothing and raises no event.
  if (_wallet.CoinsAmount() < _upgradePrice || _stars == kMaxStars) {
    Services::Log::Log::Info(
        fmt::format("Can't upgrade EnchantmentBook Level: {0}, not enough coins or stars == 5", _level));
    return;
  }
  _wallet.SetCoinsAmount(static_cast<int64_t>(_wallet.CoinsAmount()) - _upgradePrice);
  _stars += 1;
  Recalculate();
  OnUpgraded.Raise(*this);
}

// Through OnEquipped, EnchantmentBooks takes the previously equipped book off.
void EnchantmentBook::Equip() {
  _isEquipped = true;
  OnEquipped.Raise(*this);
}

void EnchantmentBook::Unequip() {
  _isEquipped = false;
  OnUnequipped.Raise(*this);
}

void EnchantmentBook::Unlock() {
  // A book already owned pays coins instead: 250 becomes 350. This path raises no OnUnlocked. The
  // sum is formed in 64 bits so that it cannot wrap at the int32 limit before the wallet gets it.
  if (_isUnlocked) {
    _wallet.SetCoinsAmount(static_cast<int64_t>(_wallet.CoinsAmount()) + kOwnedBookRefund);
    return;
  }
  _isUnlocked = true;
  OnUnlocked.Raise(*this);
}

void EnchantmentBook::SetIsCompleted(bool value) {
  _isCompleted = value;
  if (value) OnCompleted.Raise(*this);
}

}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic
