#include "engine/clock/TimeZone.h"

#include <gtest/gtest.h>

#include "engine/clock/Clock.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;
using engine::TimeZone;
using engine::UtcTime;

UtcTime Utc(year_month_day d, hours h, minutes m = {}) { return UtcTime{sys_days{d} + h + m}; }
LocalTime Local(year_month_day d, hours h, minutes m = {}) { return LocalTime{local_days{d} + h + m}; }

TEST(TimeZoneTest, DatabaseZonesFollowTheirDaylightSavingRules) {
  auto berlin = TimeZone::Find("Europe/Berlin");
  auto saoPaulo = TimeZone::Find("America/Sao_Paulo");
  auto sydney = TimeZone::Find("Australia/Sydney");
  ASSERT_TRUE(berlin && saoPaulo && sydney);
  EXPECT_EQ(berlin->Name(), "Europe/Berlin");
  struct Case {
    const TimeZone& zone;
    UtcTime at;
    seconds offset;
    // A wall time of the autumn hour that comes twice goes back to its first instant.
    bool roundTrips = true;
  };
  const Case cases[] = {
      {*berlin, Utc(2025y / 3 / 30, 0h), 1h},        // winter time
      {*berlin, Utc(2025y / 3 / 30, 1h), 2h},        // summer time from 01:00 UTC
      {*berlin, Utc(2025y / 10 / 26, 0h, 59min), 2h},
      {*berlin, Utc(2025y / 10 / 26, 1h), 1h, false},
      {*saoPaulo, Utc(2025y / 1 / 1, 12h), -3h},     // no daylight saving since 2019
      {*sydney, Utc(2025y / 1 / 1, 12h), 11h},       // southern summer
      {*sydney, Utc(2025y / 7 / 1, 12h), 10h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone.Name());
    EXPECT_EQ(c.zone.OffsetAt(c.at), c.offset);
    EXPECT_EQ(c.zone.ToLocal(c.at).time_since_epoch(), c.at.time_since_epoch() + c.offset);
    EXPECT_EQ(c.zone.ToUtc(c.zone.ToLocal(c.at)) == c.at, c.roundTrips);
  }
}

TEST(TimeZoneTest, WallTimesAroundTheChanges) {
  auto berlin = *TimeZone::Find("Europe/Berlin");
  // Skipped in spring: 02:30 does not exist; it gives the instant of the change.
  EXPECT_EQ(berlin.ToUtc(Local(2025y / 3 / 30, 2h, 30min)), Utc(2025y / 3 / 30, 1h));
  // Passed twice in autumn: the earlier one (still summer time).
  EXPECT_EQ(berlin.ToUtc(Local(2025y / 10 / 26, 2h, 30min)), Utc(2025y / 10 / 26, 0h, 30min));
  // 13:00 on either side of the change is 13:00 on the wall, an hour apart in UTC.
  EXPECT_EQ(berlin.ToUtc(Local(2025y / 3 / 29, 13h)), Utc(2025y / 3 / 29, 12h));
  EXPECT_EQ(berlin.ToUtc(Local(2025y / 3 / 30, 13h)), Utc(2025y / 3 / 30, 11h));
}

TEST(TimeZoneTest, FixedUtcAndUnknownNames) {
  EXPECT_EQ(TimeZone().Name(), "UTC");
  EXPECT_EQ(TimeZone::Utc().OffsetAt(Utc(2025y / 6 / 1, 0h)), 0s);
  auto india = TimeZone::Fixed(5h + 30min);
  EXPECT_EQ(india.Name(), "UTC+05:30");
  EXPECT_EQ(TimeZone::Fixed(-(9h + 30min)).Name(), "UTC-09:30");
  EXPECT_EQ(india.ToUtc(Local(2025y / 6 / 1, 13h)), Utc(2025y / 6 / 1, 7h, 30min));
  for (const char* name : {"", "Mars/Olympus_Mons", "../../etc/passwd", "Europe/"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TimeZone::Find(name));
  }
}

TEST(TimeZoneTest, FakeClockTakesAZone) {
  const UtcTime start = Utc(2025y / 3 / 29, 12h);
  engine::FakeClock clock(start, *TimeZone::Find("Europe/Berlin"));
  EXPECT_EQ(clock.LocalNow(), Local(2025y / 3 / 29, 13h));
  clock.Advance(24h);
  EXPECT_EQ(clock.LocalNow(), Local(2025y / 3 / 30, 14h));
  EXPECT_EQ(clock.Zone().Name(), "Europe/Berlin");
  clock.SetLocalOffset(-5h);
  EXPECT_EQ(clock.LocalNow(), Local(2025y / 3 / 30, 7h));
  EXPECT_EQ(engine::SystemClock().Zone().Name().empty(), false);
}

}  // namespace
