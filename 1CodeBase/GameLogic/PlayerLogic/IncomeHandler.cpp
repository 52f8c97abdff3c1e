/*
 * Turns reward events into coins in the wallet from the moment the handler is built. Kills and
 * shields go through CalculateAmount, which applies the rate per level; pickups, finish coins and
 * sliced objects bring their own amount; both routes show a popup. Level, calendar and animation
 * rewards are credited without one. All routes scale by _incomeMultiplier, which the enchantment
 * book events replace, and end in Credit.
 */
#include "1CodeBase/GameLogic/PlayerLogic/IncomeHandler.h"

#include "1CodeBase/GameLogic/Collectables/Pickups.h"
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/GameLogic/MapElements/Sliceable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "1CodeBase/UI/CoinsCollectedAnim.h"
#include "engine/math/Mathf.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::PlayerLogic {

using EnchantmentBooksLogic::EnchantmentBook;
using EnchantmentBooksLogic::EnchantmentBooks;
using Services::Log::Log;

// The callbacks capture this, which is why the handler cannot be copied. _subscriptions is the
// last member and so is destroyed first, while the wallet reference and the multiplier that the
// callbacks use still exist.
IncomeHandler::IncomeHandler(Wallet& wallet, Services::StaticData::IStaticDataService& staticDataService)
    : _wallet(wallet), _staticDataService(staticDataService) {
  _subscriptions.push_back(UI::CoinsCollectedAnim::OnMoneyCollectedAnimFinished.Subscribe(
      [this](int32_t amount) { CalculateAmountForLevelReward(amount); }));
  // A calendar cell's coins and the end-of-run reward reach the wallet (which saves itself) at the
  // claim, not when their fly lands: a game closed within that second keeps them.
  _subscriptions.push_back(DailyCalendar::DailyCalendarRewardUI::OnDailyCoinsRewardClaimed.Subscribe(
      [this](int32_t amount, engine::ui::RectTransform&) { CalculateAmountForLevelReward(amount); }));
  _subscriptions.push_back(LevelLogic::LevelRewardUI::OnLevelRewardClaimed.Subscribe([this](LevelLogic::LevelRewardUI* ui) {
    // A claim without a panel or without a reward on it pays nothing.
    if (auto* reward = ui ? ui->Reward.Get() : nullptr) CalculateAmountForLevelReward(reward->Amount());
  }));
  _subscriptions.push_back(FinishLogic::FinishCoins::OnFinishCoinsCollected.Subscribe(
      [this](FinishLogic::FinishCoins* coins) { CalculateAmountForPickup(coins->IncomeUI.Get(), coins->Amount); }));
  _subscriptions.push_back(Collectables::CoinsPickup::OnCoinsPickupCollected.Subscribe(
      [this](Collectables::CoinsPickup& pickup) { CalculateAmountForPickup(pickup.IncomeUI.Get(), pickup.Amount); }));
  _subscriptions.push_back(Enemies::Enemy::OnEnemyDeathLevel.Subscribe(
      [this](Enemies::IncomeUI* incomeUI, int32_t level) { CalculateAmount(incomeUI, level); }));
  _subscriptions.push_back(
      EnchantmentBooks::OnEnchantmentBookEquipped.Subscribe([this](EnchantmentBook& book) { CheckForMultiplierUpdate(book); }));
  // A star bought for the equipped book changes its multiplier as an equip would.
  _subscriptions.push_back(EnchantmentBooks::OnEnchantmentBookUpgraded.Subscribe([this](EnchantmentBook& book) {
    // Upgrades of other books must be ignored: one with a different effect would reset the
    // multiplier to 1 while an Income book is equipped.
    if (book.IsEquipped()) CheckForMultiplierUpdate(book);
  }));
  _subscriptions.push_back(FinishLogic::FinishShield::OnFinishShieldDestroyed.Subscribe(
      [this](FinishLogic::FinishShield* shield) { CalculateAmount(shield->IncomeUI.Get(), shield->Amount); }));
  _subscriptions.push_back(MapElements::Sliceable::OnSliced.Subscribe([this](MapElements::Sliceable& sliceable) {
    CalculateAmountForPickup(sliceable.IncomeUI.Get(), sliceable.Amount);
  }));
  // Without the configuration the rate stays 0, so every kill's product is 0 and CalculateAmount
  // falls back to _defaultAmount. Pickups and level rewards do not use the rate.
  if (const auto* config = _staticDataService.IncomeConfig()) _coinsAmountPerEnemyLevel = config->CoinsAmountPerEnemyLevel;
  else Log::Error("No income configuration: kills pay the default amount");
}

void IncomeHandler::CalculateAmount(Enemies::IncomeUI* incomeUI, int32_t level) {
  // Multiplied in 64 bits, since a high level times the rate could overflow 32. Level 3 at 5 coins
  // per level with a multiplier of 1.5 gives 22.5, paid as 22.
  const int64_t product = int64_t{level} * _coinsAmountPerEnemyLevel;
  int32_t amount = engine::TruncToInt(_incomeMultiplier * static_cast<float>(product));
  // Reached when the level or the rate is 0, or when the scaled product is a fraction below 1. The
  // default is paid as it stands, without the multiplier.
  if (amount == 0) {
    Log::Warning(fmt::format("Obstacle destroyed reward amount was: {0}", amount));
    amount = _defaultAmount;
  }
  Show(incomeUI, amount);
  Credit(amount);
}

// Unlike a kill, a pickup has no minimum: 7 coins at 1.5 pay 10, and an amount that truncates to 0
// pays 0. The popup shows the multiplied figure, the same one that is credited.
void IncomeHandler::CalculateAmountForPickup(Enemies::IncomeUI* incomeUI, int32_t coinsAmount) {
  int32_t amount = engine::TruncToInt(_incomeMultiplier * static_cast<float>(coinsAmount));
  Show(incomeUI, amount);
  Credit(amount);
}

void IncomeHandler::CalculateAmountForLevelReward(int32_t coins) {
  Credit(engine::TruncToInt(_incomeMultiplier * static_cast<float>(coins)));
}

// The multiplier is replaced, not stacked. Equipping a book with another effect after an Income
// book of 1.5 brings it back to 1.
void IncomeHandler::CheckForMultiplierUpdate(EnchantmentBook& enchantmentBook) {
  _incomeMultiplier =
      enchantmentBook.EffectType() == StaticData::EffectType::Income ? enchantmentBook.EffectMultiplier() : 1.0f;
}

// The sum is made in 64 bits, so a balance near the 32-bit limit does not wrap before it reaches
// the wallet.
void IncomeHandler::Credit(int32_t amount) { _wallet.SetCoinsAmount(int64_t{_wallet.CoinsAmount()} + amount); }

void IncomeHandler::Show(Enemies::IncomeUI* incomeUI, int32_t amount) {
  // The coins are paid whether or not the element has its popup.
  if (!incomeUI) {
    Log::Error(fmt::format("No income popup to show +{0}", amount));
    return;
  }
  incomeUI->PlayEffect(amount);
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
