#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

// A cell of the daily calendar; only its coin event so far.
class DailyCalendarRewardUI : public engine::Component {
 public:
  inline static engine::StaticEvent<int32_t, engine::ui::RectTransform*> OnDailyCoinsRewardClaimed;
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
