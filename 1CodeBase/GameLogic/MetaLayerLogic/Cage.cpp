/*
 * Sets up a cage from its unlock flag and income, places its boss and switches between the locked
 * and the open look. A cage that is unlocked at its first frame also starts a routine that pays
 * one minute's income into the wallet, so Construct has to supply the wallet and the flag before
 * then.
 */
#include "1CodeBase/GameLogic/MetaLayerLogic/Cage.h"

#include <fmt/format.h>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"

namespace _1CodeBase::GameLogic::MetaLayerLogic {
namespace {

// Belongs to the cage's object: hiding the cage before the minute is up stops it unpaid.
engine::Routine PayOnce(PlayerLogic::Wallet* wallet, int32_t income) {
  co_await engine::WaitForSeconds{Cage::kInPlayPayoutDelay};
  // Widened to 64 bits before adding, so a large balance does not overflow.
  wallet->SetCoinsAmount(static_cast<int64_t>(wallet->CoinsAmount()) + income);
}

}  // namespace

void Cage::Construct(PlayerLogic::Wallet& wallet, bool isUnlocked, int32_t incomePerMinute,
                     const engine::ObjectTemplate* bossTemplate) {
  _wallet = &wallet;
  _incomePerMinute = incomePerMinute;
  _isUnlocked = isUnlocked;
  if (UnlockConditionText) UnlockConditionText->SetText("Complete more levels to unlock");
  if (IncomeText) IncomeText->SetText(fmt::format("Income per minute: {0}", _incomePerMinute));
  UpdateTexts();
  if (bossTemplate) {
    // Without a spawn position the boss is attached to the cage's own object.
    engine::SceneObject& at = _bossSpawnPosition ? *_bossSpawnPosition : Object();
    engine::Instantiate(*bossTemplate, &at.GetTransform());
  }
  if (_isUnlocked) Unlock();
}

void Cage::Unlock() {
  if (_cage) _cage->SetActive(false);
  _isUnlocked = true;
  UpdateTexts();
}

void Cage::UpdateTexts() {
  if (UnlockConditionText) UnlockConditionText->Object().SetActive(!_isUnlocked);
  if (_incomeSection) _incomeSection->SetActive(_isUnlocked);
}

void Cage::OnFirstFrame() {
  // The income is copied into the routine here. Unlock starts no payout itself.
  if (_isUnlocked && _wallet) StartRoutine(PayOnce(_wallet, _incomePerMinute));
}

}  // namespace _1CodeBase::GameLogic::MetaLayerLogic
