/*
 * Keeps the coin balance within 0 and INT32_MAX, with every change passing through SetCoinsAmount,
 * which stores, announces and then saves it.
 */
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"

#include <limits>

#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

Wallet::Wallet(Services::SaveLoad::ISaveLoadService& saveLoadService) : _saveLoadService(saveLoadService) {
  SetCoinsAmount(_saveLoadService.WalletData().CoinsAmount);
}

void Wallet::SetCoinsAmount(int64_t value) {
  if (value < 0) {
    // Spending 150 from a balance of 100 arrives here as -50: it is logged, and the balance
    // becomes 0.
    Services::Log::Log::Error("Coins value tried to fall below 0");
    value = 0;
  }
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (value > kMax) value = kMax;

  const int32_t old = _coinsAmount;
  // Must be stored before the event and the save, because SaveWalletData is handed this wallet
  // itself.
  _coinsAmount = static_cast<int32_t>(value);
  OnMoneyAmountChanged.Raise(old, _coinsAmount);
  _saveLoadService.SaveWalletData(*this);
}

void Wallet::AddCoins(int64_t amountReceived) {
  // Clamped first, so that the 64-bit sum itself cannot overflow.
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 2;
  if (amountReceived > kLimit) amountReceived = kLimit;
  if (amountReceived < -kLimit) amountReceived = -kLimit;
  SetCoinsAmount(amountReceived + _coinsAmount);
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
