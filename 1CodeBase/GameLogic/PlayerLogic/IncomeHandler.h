#pragma once
// The one place where coins earned in a run reach the wallet, multiplied by the equipped Income
// book and truncated to whole coins.
#include "engine/events/Subscription.h"

#include <cstdint>
#include <vector>

namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::GameLogic::Enemies {
class IncomeUI;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class Wallet;

class IncomeHandler {
 public:
  IncomeHandler(Wallet& wallet, Services::StaticData::IStaticDataService& staticDataService);
  IncomeHandler(const IncomeHandler&) = delete;
  IncomeHandler& operator=(const IncomeHandler&) = delete;

  // A kill (an enemy's level, a shield's amount): level x coins per level, 10 when that comes to 0.
  void CalculateAmount(Enemies::IncomeUI* incomeUI, int32_t level);
  void CalculateAmountForPickup(Enemies::IncomeUI* incomeUI, int32_t coinsAmount);
  void CalculateAmountForLevelReward(int32_t coins);
  void CheckForMultiplierUpdate(EnchantmentBooksLogic::EnchantmentBook& enchantmentBook);

  float IncomeMultiplier() const { return _incomeMultiplier; }

 private:
  void Credit(int32_t amount);
  static void Show(Enemies::IncomeUI* incomeUI, int32_t amount);

  int32_t _coinsAmountPerEnemyLevel = 0;
  float _incomeMultiplier = 1.0f;
  Wallet& _wallet;
  int32_t _defaultAmount = 10;
  Services::StaticData::IStaticDataService& _staticDataService;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
