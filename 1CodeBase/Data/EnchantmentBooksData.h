#pragma once
#include <cstdint>
#include <vector>

#include "1CodeBase/Data/ISaveData.h"

namespace _1CodeBase::Data {

// The enchantment books; the lists are indexed by book level - 1, and a position past a list's end
// reads as locked, 0 stars, 0 completed.
struct EnchantmentBooksData : ISaveData {
  static constexpr const char* FILE = "gameData/enchantmentBooksData.es3";

  // 0: none equipped.
  int32_t EquippedEnchantmentBookLevel = 0;
  std::vector<int32_t> EnchantmentBookStars;
  std::vector<bool> EnchantmentBookUnlockStatuses;
  // Completed fraction of each book, 0 to 1.
  std::vector<float> EnchantmentBookPercentagesCompleted;

  bool Load() override;

 protected:
  // Expects an EnchantmentBooksData and writes its four values; this record is not changed.
  void SavePayload(const std::any& payload) override;
};

}  // namespace _1CodeBase::Data
