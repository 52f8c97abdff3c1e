#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

// A cell of the daily calendar; only its coin event so far.
class DailyCalendarRewardUI : public engine::Component {
 public:
  inline static engine::StaticEvent<DailyCalendarRewardUI, int32_t, engine::ui::RectTransform*> OnDailyCoinsRewardClaimed;

 private:
  // The calendar cell that raises this is not built yet; tests stand in for it.
  friend struct DailyCalendarRewardUITestAccess;
  static void RaiseCoinsClaimed(int32_t amount, engine::ui::RectTransform* origin) {
    OnDailyCoinsRewardClaimed.Raise(amount, origin);
  }
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
