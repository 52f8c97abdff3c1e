#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

// The daily calendar screen. Only its announcements so far: the first claim introduces it.
class DailyCalendar : public engine::Component {
 public:
  static inline engine::StaticEvent<> OnDailyCalendarIntroduced;
  static inline engine::StaticEvent<> OnDailyRewardClaimed;
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
