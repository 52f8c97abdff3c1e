#pragma once
#include <cstdint>

namespace _1CodeBase::Data {

struct DailyCalendarData {
  static constexpr const char* FILE = "gameData/dailyCalendarData.es3";

  bool WasIntroduced = false;
  // Day of the month on which the calendar was last opened.
  int32_t LastDayOpened = 0;
  int32_t CurrentDayIndex = 0;
};

}  // namespace _1CodeBase::Data
