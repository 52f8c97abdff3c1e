#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/clock/Clock.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/TemporaryDataDirectory.h"

namespace {

using namespace engine::platform;
using namespace std::chrono;

TEST(PlatformSettingTest, ParsesTheThreePlatforms) {
  struct Case {
    const char* text;
    std::optional<PlatformSetting> expected;
  };
  // Android needs a level that is positive, fits the number type and uses up the rest of the text,
  // so "android:33x" fails as a whole instead of yielding 33. Names are case-sensitive, and iOS
  // carries level 0.
  const Case cases[] = {
      {"desktop", PlatformSetting{}},
      {"ios", PlatformSetting{RuntimePlatform::IPhonePlayer, 0}},
      {"android:32", PlatformSetting{RuntimePlatform::Android, 32}},
      {"android:33", PlatformSetting{RuntimePlatform::Android, 33}},
      {"android", std::nullopt},
      {"android:", std::nullopt},
      {"android:0", std::nullopt},
      {"android:-3", std::nullopt},
      {"android:33x", std::nullopt},
      {"android:99999999999", std::nullopt},
      {"Android:33", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePlatform(c.text), c.expected);
    // Accepted text must also be what PlatformText writes, so a setting can be saved and parsed
    // again unchanged.
    if (c.expected) EXPECT_EQ(PlatformText(*c.expected), c.text);
  }
}

TEST(PlatformSettingTest, TheSdkLevelExistsOnlyOnAndroid) {
  SetPlatform({RuntimePlatform::Android, 33});
  EXPECT_EQ(ReadAndroidSdkInt(), 33);
  // The level is absent here rather than 0, so callers have to handle an empty optional.
  SetPlatform({RuntimePlatform::IPhonePlayer, 0});
  EXPECT_EQ(ReadAndroidSdkInt(), std::nullopt);
  SetPlatform({});
  EXPECT_EQ(ReadAndroidSdkInt(), std::nullopt);
}

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // The encoding after a dot and the modifier after an @ do not count, and neither does case:
  // "de_DE@euro" comes down to "de". The region matters for Chinese, where TW and HK select
  // Traditional, as the script Hant does; plain "zh" is Simplified. Older codes such as "iw" and
  // "in" give the same language as "he" and "id".
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::German},
      {"pt_BR", SystemLanguage::Portuguese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"ca_ES", SystemLanguage::Catalan},
      {"eu_ES", SystemLanguage::Basque},
      {"he_IL", SystemLanguage::Hebrew},
      {"iw", SystemLanguage::Hebrew},
      {"id_ID", SystemLanguage::Indonesian},
      {"in", SystemLanguage::Indonesian},
      {"nb_NO", SystemLanguage::Norwegian},
      {"nn_NO", SystemLanguage::Norwegian},
      {"sh", SystemLanguage::SerboCroatian},
      {"hr_HR", SystemLanguage::SerboCroatian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"FR_fr", SystemLanguage::French},
      {"hi_IN", SystemLanguage::Hindi},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(LanguageFromLocale(c.locale), c.expected);
  }
}

TEST(SystemLanguageTest, AnUnknownLocaleIsNamedInAWarning) {
  // The warning is expected, so it is kept out of the test output and caught by the sink.
  engine::Log::SetStderrEnabled(false);
  auto sink = std::make_shared<engine::MemorySink>();
  engine::Log::AddSink(sink);
  EXPECT_EQ(LanguageFromLocale("xx_YY.UTF-8"), SystemLanguage::Unknown);
  EXPECT_EQ(LanguageFromLocale("C"), SystemLanguage::Unknown);
  // Comparing the full list also proves that "C" gave no warning: it maps to Unknown as a known
  // case, not as a failure.
  EXPECT_EQ(sink->Texts(engine::LogLevel::Warning),
            std::vector<std::string>{"System language: no language known for the locale \"xx_YY.UTF-8\"; using Unknown"});
  // An explicit language overrides detection until nullopt removes it.
  SetSystemLanguage(SystemLanguage::Thai);
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Thai);
  SetSystemLanguage(std::nullopt);
  engine::Log::RemoveSink(sink);
}

TEST(DesktopStandInsTest, LocalTimeTextRoundTrips) {
  // A leap day, so the date check has something to catch: the same day in 2025 is rejected below.
  const engine::LocalTime t{local_days{2024y / 2 / 29} + 21h + 30min + 5s};
  EXPECT_EQ(FormatLocalTime(t), "2024-02-29 21:30:05");
  EXPECT_EQ(ParseLocalTime("2024-02-29 21:30:05"), t);
  // Besides the missing day, the rows cover an hour past 23, trailing text, a one-digit month and
  // an hour padded with a space. Parsing accepts just the form that formatting produces.
  for (const char* bad : {"2025-02-29 21:30:05", "2024-02-29 24:00:00", "2024-02-29 21:30:05x", "2024-2-29 21:30:05", "2024-02-29  1:30:05", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseLocalTime(bad), std::nullopt);
  }
}

TEST(DesktopStandInsTest, NetworkToggleAndHapticsFlash) {
  DesktopNetworkReachability network;
  EXPECT_EQ(network.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  network.ToggleOffline();
  EXPECT_EQ(network.Reachability(), NetworkReachability::NotReachable);
  network.ToggleOffline();
  EXPECT_EQ(network.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

  DesktopHaptics haptics;
  std::vector<std::pair<HapticPreset, float>> flashes;
  // The hook receives each preset with its strength, which is how a test can observe haptics on a
  // desktop.
  haptics.SetFlashHook([&](HapticPreset p, float s) { flashes.emplace_back(p, s); });
  haptics.PlayPreset(HapticPreset::HeavyImpact);
  haptics.PlayPreset(HapticPreset::SoftImpact);
  ASSERT_EQ(flashes.size(), 2u);
  EXPECT_EQ(flashes[0].first, HapticPreset::HeavyImpact);
  // Only the order of the strengths is fixed, so their values can be tuned.
  EXPECT_GT(flashes[0].second, flashes[1].second);
}

TEST(DesktopStandInsTest, NotificationsAreWrittenToTheScheduleFile) {
  engine::TemporaryDataDirectory dir("forgerun-notifications");
  engine::SetDataDirectory(dir.Path());
  // A fixed zone makes the UTC text below independent of the machine running the test. It is set
  // before the first notification is written.
  auto clock = std::make_shared<engine::FakeClock>(engine::FakeClock::kDefaultStart,
                                                   *engine::TimeZone::Find("America/New_York"));
  engine::Clock::SetCurrent(clock);
  DesktopLocalNotifications notifications;
  notifications.RegisterChannel({"channel_id", "Default Channel", "Generic notification", Importance::Default});
  const engine::LocalTime fire{local_days{2025y / 7 / 4} + 13h};
  // The returned id counts from 1.
  EXPECT_EQ(notifications.SendNotification({"Title", "Text", "smallicon", "largeicon", fire}, "channel_id"), 1);
  EXPECT_EQ(notifications.RequestPermission()->Status(), PermissionStatus::Allowed);

  std::ifstream in(dir.Path() / DesktopLocalNotifications::kFileName);
  auto file = nlohmann::json::parse(in);
  EXPECT_EQ(file["timeZone"], "America/New_York");
  // The enum is stored as its number, so renumbering Importance would change the file format.
  EXPECT_EQ(file["channels"][0]["importance"], 3);
  ASSERT_EQ(file["notifications"].size(), 1u);
  EXPECT_EQ(file["notifications"][0]["fireTime"], "2025-07-04 13:00:00");
  // July is daylight time in New York, four hours behind UTC, so 13:00 becomes 17:00. This field
  // puts the month first, unlike fireTime.
  EXPECT_EQ(file["notifications"][0]["fireTimeUtc"], "07/04/2025 17:00:00");

  // The next run adds to what it finds.
  DesktopLocalNotifications nextRun;
  // A new object continues with id 2, so the numbering comes from the file and not from a counter
  // in memory.
  EXPECT_EQ(nextRun.SendNotification({"Later", "Text", "smallicon", "largeicon", fire + days{1}}, "channel_id"), 2);
  in = std::ifstream(dir.Path() / DesktopLocalNotifications::kFileName);
  file = nlohmann::json::parse(in);
  ASSERT_EQ(file["notifications"].size(), 2u);
  // nextRun registered no channel itself; the one from the first run must survive its rewrite of
  // the file.
  EXPECT_EQ(file["channels"].size(), 1u);
  EXPECT_EQ(file["notifications"][1]["fireTime"], "2025-07-05 13:00:00");

  nextRun.CancelAllNotifications();
  in = std::ifstream(dir.Path() / DesktopLocalNotifications::kFileName);
  // Cancelling empties the list but keeps the file and its key, so it can still be parsed.
  EXPECT_TRUE(nlohmann::json::parse(in)["notifications"].empty());

  // A damaged file: a warning, and a fresh schedule.
  std::ofstream(dir.Path() / DesktopLocalNotifications::kFileName) << "{\"channels\": [";
  engine::Log::SetStderrEnabled(false);
  auto sink = std::make_shared<engine::MemorySink>();
  engine::Log::AddSink(sink);
  DesktopLocalNotifications damaged;
  // The text breaks off inside an array. Sending must still succeed and number from 1, with the
  // problem reported as a warning and not as an exception.
  EXPECT_EQ(damaged.SendNotification({"T", "X", "s", "l", fire}, "channel_id"), 1);
  EXPECT_TRUE(sink->Contains(engine::LogLevel::Warning, "scheduled-notifications.json is unreadable"));
  engine::Log::RemoveSink(sink);
  engine::Clock::SetCurrent(nullptr);
}

}  // namespace
