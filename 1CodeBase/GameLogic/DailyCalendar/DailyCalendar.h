#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

// The daily calendar screen. Only its announcements so far: the first claim introduces it.
class DailyCalendar : public engine::Component {
 public:
  static inline engine::StaticEvent<DailyCalendar> OnDailyCalendarIntroduced;
  static inline engine::StaticEvent<DailyCalendar> OnDailyRewardClaimed;

 private:
  // The claim that raises these is not built yet; tests stand in for it.
  friend struct DailyCalendarTestAccess;
  static void RaiseIntroduced() { OnDailyCalendarIntroduced.Raise(); }
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
