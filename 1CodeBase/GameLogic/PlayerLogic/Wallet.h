#pragma once
#include <cstdint>

#include "engine/events/Event.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

// The coin balance: never below 0, at most INT32_MAX. Every set raises OnMoneyAmountChanged and
// saves the wallet record, also one that leaves the balance as it was.
class Wallet {
 public:
  // Takes the held wallet record's balance through the setter, so construction raises (0, saved)
  // and saves once.
  explicit Wallet(Services::SaveLoad::ISaveLoadService& saveLoadService);
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  int32_t CoinsAmount() const { return _coinsAmount; }
  // 64-bit so that callers can add and subtract without overflow; below 0 is an error and becomes
  // 0, above INT32_MAX saturates.
  void SetCoinsAmount(int64_t value);
  // A negative amount goes through the same clamp.
  void AddCoins(int64_t amountReceived);

  // (old amount, new amount)
  inline static engine::StaticEvent<Wallet, int32_t, int32_t> OnMoneyAmountChanged;

 private:
  Services::SaveLoad::ISaveLoadService& _saveLoadService;
  int32_t _coinsAmount = 0;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
