/*
 * Schedules two series of local reminders on Android when the daily calendar is introduced. The
 * path goes from the event through the platform and switch checks, then through the permission
 * dialog where the system needs one, to ScheduleAll, which creates the channel and sends both
 * series.
 */
#include "1CodeBase/Notifications/AndroidNotifications.h"

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Settings/NotificationsButton.h"
#include "engine/clock/Clock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"

namespace _1CodeBase::Notifications {

using namespace std::chrono_literals;
namespace platform = engine::platform;

void AndroidNotifications::OnWake() {
  // The callback captures this, so the subscription is kept in the component.
  _calendarIntroduced =
      GameLogic::DailyCalendar::DailyCalendar::OnDailyCalendarIntroduced.Subscribe([this] { ScheduleNotifications(); });
}

void AndroidNotifications::ScheduleNotifications() {
  if (platform::CurrentPlatform().platform != platform::RuntimePlatform::Android) return;
  // Switched off: neither a dialog nor reminders.
  if (!SwitchedOn()) return;
  auto apiLevel = platform::ReadAndroidSdkInt();
  // An unknown API level is treated like an old one: scheduling goes on without a dialog.
  if (apiLevel && *apiLevel >= PermissionApiLevel) {
    StartRoutine(RequestNotificationPermission());
    return;
  }
  ScheduleAll();
}

// A routine, because the player's answer may take many frames. Any answer other than Allowed ends
// it with nothing scheduled.
engine::Routine AndroidNotifications::RequestNotificationPermission() {
  co_await engine::WaitForSeconds{PermissionDelaySeconds};
  auto request = platform::LocalNotifications().RequestPermission();
  while (request->Status() == platform::PermissionStatus::RequestPending) co_await engine::WaitForFrame{};
  if (request->Status() == platform::PermissionStatus::Allowed) ScheduleAll();
}

void AndroidNotifications::ScheduleAll() {
  // Again after the dialog: the switch may have been turned off meanwhile.
  if (!SwitchedOn()) return;
  // The channel comes first: Android 8 and later drop notifications whose channel does not exist.
  CreateChannel();
  ScheduleDailyRewardNotifications();
  ScheduleDailyNotifications();
}

bool AndroidNotifications::SwitchedOn() {
  // Read from the stored setting on each call, so a change made during the dialog is seen.
  if (Settings::NotificationsButton::StoredNotificationsOn()) return true;
  Services::Log::Log::Info("Notifications are switched off: no reminders scheduled");
  return false;
}

void AndroidNotifications::CreateChannel() {
  platform::LocalNotifications().RegisterChannel(
      {ChannelId, "Default Channel", "Generic notification", platform::Importance::Default});
}

void AndroidNotifications::ScheduleDailyRewardNotifications() {
  ScheduleSeries(DailyRewardCount, 13h, 0min, "🎁 Daily Reward 🎁", "Claim your daily calendar reward!");
}

void AndroidNotifications::ScheduleDailyNotifications() {
  ScheduleSeries(PassiveIncomeCount, 21h, 30min, "💰 Collect your Passive Income 💰",
                 "Your Passive Income has reached its maximum, collect it now to reset the timer");
}

void AndroidNotifications::ScheduleSeries(int count, std::chrono::hours hour, std::chrono::minutes minute,
                                          const std::string& title, const std::string& text) {
  auto clock = engine::Clock::Current();
  const auto zone = clock->Zone();
  const auto now = clock->UtcNow();
  // Midnight of the local day, the base to which days and the time of day are added.
  const auto today = std::chrono::floor<std::chrono::days>(clock->LocalNow());
  for (int i = 0; i < count; ++i) {
    // Added up in local time, so the hour stays the same when the clocks change. At 14:00 the
    // 13:00 series skips today and sends 6 of its 7, while the 21:30 series sends all 14.
    const engine::LocalTime fireTime{today + std::chrono::days{i} + hour + minute};
    // Compared in UTC, where both times are unambiguous instants.
    if (zone.ToUtc(fireTime) <= now) continue;
    platform::LocalNotifications().SendNotification({title, text, "smallicon", "largeicon", fireTime}, ChannelId);
  }
}

}  // namespace _1CodeBase::Notifications
