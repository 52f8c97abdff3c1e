#pragma once
#include <chrono>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::Notifications {

// Schedules the daily-reward and passive-income reminders once, when the daily calendar is first
// claimed; from Android 13 on only after the player allows notifications. It sits on an object
// that stays active, so the permission request outlives the calendar closing.
class AndroidNotifications : public engine::Component {
 public:
  static constexpr const char* ChannelId = "channel_id";
  static constexpr int DailyRewardCount = 7;
  static constexpr int PassiveIncomeCount = 14;
  static constexpr float PermissionDelaySeconds = 2.5f;
  static constexpr int PermissionApiLevel = 33;

  void ScheduleNotifications();
  void CreateChannel();
  void ScheduleDailyRewardNotifications();
  // The passive-income series.
  void ScheduleDailyNotifications();

 protected:
  void OnWake() override;

 private:
  engine::Routine RequestNotificationPermission();
  void ScheduleAll();
  static bool SwitchedOn();
  // count reminders at hour:minute local time from today on; times already past are skipped,
  // since the system would post them at once.
  void ScheduleSeries(int count, std::chrono::hours hour, std::chrono::minutes minute, const std::string& title,
                      const std::string& text);

  engine::Subscription _calendarIntroduced;
};

}  // namespace _1CodeBase::Notifications
