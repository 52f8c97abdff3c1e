#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::GameLogic::DailyCalendar {

// The daily calendar screen. Only its entry and announcements so far: the first claim introduces it.
class DailyCalendar : public engine::Component {
 public:
  void Construct(Services::SaveLoad::ISaveLoadService&, LevelLogic::LevelManager&) {}
  static inline engine::StaticEvent<> OnDailyCalendarIntroduced;
  static inline engine::StaticEvent<> OnDailyRewardClaimed;
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
