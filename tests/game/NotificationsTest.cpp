/*
 * Checks when reminders reach the operating system after the first daily claim, and when they must
 * not. A test calls StartIn to set the zone, clock and platform and build the canvas, then
 * FirstClaim, then steps time. A recording service stands in for the system and keeps the
 * channels, permission requests and scheduled notifications, so tests that loop clear those lists
 * and destroy the canvas between cases. Up to Android 12 scheduling happens at once; from Android
 * 13 it waits for the player's answer to a permission request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "game/EventAccess.h"
#include "1CodeBase/Notifications/AndroidNotifications.h"
#include "1CodeBase/Settings/NotificationsButton.h"
#include "SettingsCanvasFixture.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Preferences.h"

namespace {

using namespace std::chrono;
using namespace engine::platform;
using _1CodeBase::GameLogic::DailyCalendar::DailyCalendar;
using _1CodeBase::Notifications::AndroidNotifications;
using settings_test::SettingsCanvasFixture;

// The result names no time zone. Adding days to it keeps the same hour on the clock even across a
// daylight-saving change, and ToUtc applies the offset only when asked.
engine::LocalTime Wall(year_month_day day, hours h, minutes m = {}) { return engine::LocalTime{local_days{day} + h + m}; }

class NotificationsTest : public SettingsCanvasFixture {
 protected:
  // A zone with a daylight-saving change (30 March) inside the 21 days.
  void StartIn(const char* zone, engine::LocalTime localNow, PlatformSetting platform) {
    auto tz = engine::TimeZone::Find(zone);
    ASSERT_TRUE(tz);
    // The zone, the clock and the platform are all set before the canvas exists, so the components
    // on it never see another time or platform. The frame after MakeCanvas lets them start up.
    game.Clock().SetZone(*tz);
    game.Clock().Set(tz->ToUtc(localNow));
    SetPlatform(platform);
    MakeCanvas();
    game.Step();
  }
  void FirstClaim() { _1CodeBase::GameLogic::DailyCalendar::DailyCalendarTestAccess::Introduce(); }
  RecordingLocalNotifications& os() { return game.Notifications(); }

  // Fire times by title.
  std::map<std::string, std::vector<engine::LocalTime>> Series() {
    // Within a title the times keep the order in which they were scheduled, so index i can be read
    // as day i. The channel and icons are checked here for every notification, whichever test
    // asks.
    std::map<std::string, std::vector<engine::LocalTime>> out;
    for (const auto& s : game.Notifications().scheduled) {
      EXPECT_EQ(s.channelId, "channel_id");
      EXPECT_EQ(s.notification.smallIcon, "smallicon");
      EXPECT_EQ(s.notification.largeIcon, "largeicon");
      out[s.notification.title].push_back(s.notification.fireTime);
    }
    return out;
  }
  static constexpr const char* kDaily = "🎁 Daily Reward 🎁";
  static constexpr const char* kIncome = "💰 Collect your Passive Income 💰";
};

TEST_F(NotificationsTest, Android12SchedulesTheChannelAndAll21RemindersInLocalTime) {
  StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), {RuntimePlatform::Android, 32});
  FirstClaim();
  EXPECT_TRUE(os().permissionRequests.empty());
  ASSERT_EQ(os().channels.size(), 1u);
  EXPECT_EQ(os().channels[0].id, "channel_id");
  EXPECT_EQ(os().channels[0].name, "Default Channel");
  EXPECT_EQ(os().channels[0].description, "Generic notification");
  EXPECT_EQ(static_cast<int>(os().channels[0].importance), 3);

  auto series = Series();
  ASSERT_EQ(series[kDaily].size(), 7u);
  ASSERT_EQ(series[kIncome].size(), 14u);
  // Seven daily reminders at 13:00 run from 25 to 31 March and fourteen income reminders at 21:30
  // run from 25 March to 7 April, 21 in all. Both series cross the clock change.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(series[kDaily][i], Wall(2025y / 3 / 25, 13h) + days{i});
  for (int i = 0; i < 14; ++i) EXPECT_EQ(series[kIncome][i], Wall(2025y / 3 / 25, 21h, 30min) + days{i});
  EXPECT_EQ(os().scheduled.front().notification.text, "Claim your daily calendar reward!");
  EXPECT_EQ(os().scheduled.back().notification.text,
            "Your Passive Income has reached its maximum, collect it now to reset the timer");

  // The same wall time is an hour earlier in UTC once summer time starts.
  auto zone = game.Clock().Zone();
  // Index 4 is 29 March, when 13:00 in Berlin is UTC+1 and so 12:00 UTC. Index 5 is 30 March,
  // already at UTC+2, so the same 13:00 is 11:00 UTC.
  EXPECT_EQ(zone.ToUtc(series[kDaily][4]), sys_days{2025y / 3 / 29} + 12h);
  EXPECT_EQ(zone.ToUtc(series[kDaily][5]), sys_days{2025y / 3 / 30} + 11h);
}

TEST_F(NotificationsTest, TodaysPassedTimesAreSkipped) {
  struct Case {
    engine::LocalTime now;
    size_t daily, income;
  };
  // A reminder counts only if it lies strictly after now. At 12:59 both of today's are still
  // ahead, at 13:00 the daily one is lost, and at 22:00 the 21:30 one is lost as well.
  const Case cases[] = {
      {Wall(2025y / 3 / 25, 12h, 59min), 7, 14},
      {Wall(2025y / 3 / 25, 13h), 6, 14},  // 13:00 itself is not after now
      {Wall(2025y / 3 / 25, 22h), 6, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::platform::FormatLocalTime(c.now));
    // The recorder belongs to the game and not to the canvas, so reminders from the previous case
    // would add to this one's counts.
    os().scheduled.clear();
    StartIn("America/Sao_Paulo", c.now, {RuntimePlatform::Android, 30});
    FirstClaim();
    auto series = Series();
    EXPECT_EQ(series[kDaily].size(), c.daily);
    EXPECT_EQ(series[kIncome].size(), c.income);
    // The last income reminder stays on 7 April in every case. A skipped day is dropped from the
    // front and not made up at the end.
    EXPECT_EQ(series[kIncome].back(), Wall(2025y / 3 / 25, 21h, 30min) + days{13});
    // Removes this case's scheduler, so the next claim is answered by the new canvas alone.
    engine::Engine::Current().DestroyNow(*canvas);
  }
}

TEST_F(NotificationsTest, Android13AsksAfterTwoAndAHalfSecondsAndSchedulesOnlyWhenAllowed) {
  struct Case {
    const char* name;
    PermissionStatus answer;
    size_t scheduled;
  };
  for (const auto& c : {Case{"allowed", PermissionStatus::Allowed, 21}, Case{"denied", PermissionStatus::Denied, 0}}) {
    SCOPED_TRACE(c.name);
    os().scheduled.clear();
    os().channels.clear();
    os().permissionRequests.clear();
    StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), {RuntimePlatform::Android, 33});
    FirstClaim();
    // The calendar closes after its claim; the scheduler is elsewhere and carries on.
    game.StepSeconds(2.4);
    // At 2.4 s nothing has been asked; the further 0.2 s brings the total to 2.6 s, just past the
    // two and a half second delay.
    EXPECT_TRUE(os().permissionRequests.empty());
    game.StepSeconds(0.2);
    ASSERT_EQ(os().permissionRequests.size(), 1u);
    game.Step(30);  // the dialog stays up
    EXPECT_TRUE(os().scheduled.empty());
    // The test plays the player's answer. The two frames after it let the waiting scheduler notice
    // the result and act on it.
    os().permissionRequests[0]->Complete(c.answer);
    game.Step(2);
    EXPECT_EQ(os().scheduled.size(), c.scheduled);
    // A refusal leaves no channel behind either, so the channel is created only after permission
    // is given.
    EXPECT_EQ(os().channels.size(), c.scheduled ? 1u : 0u);
    game.StepSeconds(5);
    EXPECT_EQ(os().permissionRequests.size(), 1u) << "nothing asks again";
    engine::Engine::Current().DestroyNow(*canvas);
  }
}

TEST_F(NotificationsTest, NothingOnOtherPlatformsOrWhileSwitchedOff) {
  // A default setting and an iPhone both stay silent. Three seconds is longer than the delay
  // before the permission request, so a late request would show up too.
  for (auto platform : {PlatformSetting{}, PlatformSetting{RuntimePlatform::IPhonePlayer, 0}}) {
    SCOPED_TRACE(PlatformText(platform));
    StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), platform);
    FirstClaim();
    game.StepSeconds(3);
    EXPECT_TRUE(os().scheduled.empty());
    EXPECT_TRUE(os().channels.empty());
    EXPECT_TRUE(os().permissionRequests.empty());
    engine::Engine::Current().DestroyNow(*canvas);
  }
  // Zero means switched off. It is stored before the canvas is built, so the setting is already
  // off when the claim arrives.
  engine::Preferences::SetInt(_1CodeBase::Settings::NotificationsButton::PreferenceKey, 0);
  StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), {RuntimePlatform::Android, 33});
  FirstClaim();
  game.StepSeconds(3);
  EXPECT_TRUE(os().permissionRequests.empty()) << "no dialog while switched off";
  EXPECT_TRUE(os().scheduled.empty());
}

TEST_F(NotificationsTest, SwitchedOffWhileTheDialogIsUpSchedulesNothing) {
  StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), {RuntimePlatform::Android, 34});
  FirstClaim();
  game.StepSeconds(2.6);
  ASSERT_EQ(os().permissionRequests.size(), 1u);
  // The setting changes after the request has gone out, and pressing ButtonOn turns notifications
  // off. The scheduler therefore has to read the preference again once the answer arrives, since
  // permission alone is not enough.
  Click("OpenButton");
  Click("SettingsPanel/Panel/Notifications/ButtonOn");
  os().permissionRequests[0]->Complete(PermissionStatus::Allowed);
  game.Step(2);
  EXPECT_TRUE(os().scheduled.empty());
  EXPECT_TRUE(os().channels.empty());
}

TEST_F(NotificationsTest, TheSchedulerSitsOnTheAlwaysActiveScreenRoot) {
  StartIn("Europe/Berlin", Wall(2025y / 3 / 25, 9h), {RuntimePlatform::Android, 33});
  // The component sits on the canvas root and not on a panel, so the wait that follows the claim
  // is not cut short when a panel closes.
  EXPECT_NE(canvas->GetComponent<AndroidNotifications>(), nullptr);
  FirstClaim();
  // Opening and closing the panel in between changes nothing.
  Click("OpenButton");
  game.Step();
  Click("SettingsPanel/Panel/CloseButton");
  game.StepSeconds(2.6);
  ASSERT_EQ(os().permissionRequests.size(), 1u);
  os().permissionRequests[0]->Complete(PermissionStatus::Allowed);
  game.Step();
  EXPECT_EQ(os().scheduled.size(), 21u);
}

}  // namespace
