#pragma once
#include <cstdint>

namespace _1CodeBase::Data {

// The coin balance.
struct WalletData {
  static constexpr const char* FILE = "gameData/walletData.es3";

  int32_t CoinsAmount = 0;
};

}  // namespace _1CodeBase::Data
