/*
 * Selects which event a calendar cell raises on a claim.
 */
#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::DailyCalendar {

enum class DailyRewardType : int32_t {
  Coins = 0,
  EnchantmentBook = 1,
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
