/*
 * Checks a clock that tests move by hand, the process-wide current clock, and the system clock's
 * UTC and local readings. The current clock and the TZ variable are shared by the whole process,
 * so tests that change them put them back before the next one runs.
 */
#include "engine/clock/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using engine::Clock;
using engine::FakeClock;
using engine::UtcTime;

TEST(FakeClockTest, StandsStillUntilSetOrAdvanced) {
  FakeClock clock;
  EXPECT_EQ(clock.UtcNow(), FakeClock::kDefaultStart);
  EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

  clock.Advance(hours{25} + microseconds{3});
  EXPECT_EQ(clock.UtcNow(), FakeClock::kDefaultStart + hours{25} + microseconds{3});
  // The offset shifts local time alone and stays in force after Set, as the last check shows.
  clock.SetLocalOffset(-hours{5} - minutes{30});
  EXPECT_EQ(clock.LocalNow().time_since_epoch(), clock.UtcNow().time_since_epoch() - hours{5} - minutes{30});

  const UtcTime at = sys_days{year{2030} / 6 / 1} + hours{12};
  clock.Set(at);
  EXPECT_EQ(clock.UtcNow(), at);
  EXPECT_EQ(clock.LocalNow().time_since_epoch(), at.time_since_epoch() - hours{5} - minutes{30});
}

TEST(ClockTest, CurrentIsTheSystemClockUnlessReplaced) {
  EXPECT_NE(dynamic_cast<engine::SystemClock*>(Clock::Current().get()), nullptr);
  auto fake = std::make_shared<FakeClock>();
  Clock::SetCurrent(fake);
  EXPECT_EQ(Clock::Current(), fake);
  fake->Advance(seconds{10});
  EXPECT_EQ(Clock::Current()->UtcNow(), FakeClock::kDefaultStart + seconds{10});
  // Null brings the system clock back. Without this the fake would stay current for later tests.
  Clock::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<engine::SystemClock*>(Clock::Current().get()), nullptr);
}

// Restores TZ on the way out, whatever the test did.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    // Copied into a string, because the pointer from getenv may not outlive the setenv below.
    if (const char* old = getenv("TZ")) _old = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    // A variable that was unset is removed again, which differs from setting it to an empty text.
    if (_old) setenv("TZ", _old->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

TEST(SystemClockTest, UtcFollowsTheSystemAndLocalFollowsTz) {
  engine::SystemClock clock;
  struct Case {
    const char* tz;
    seconds offset;
  };
  // POSIX rules need no zone database: "XYZ-5:45" is UTC+5:45.
  for (const auto& c : {Case{"UTC0", seconds{0}}, Case{"XYZ-5:45", hours{5} + minutes{45}},
                        Case{"ABC+9:30", -(hours{9} + minutes{30})}}) {
    SCOPED_TRACE(c.tz);
    ScopedTz tz(c.tz);
    // The two outer readings enclose the tested ones. Without the floor, leftover nanoseconds
    // could put before past a UTC value cut to microseconds.
    auto before = floor<microseconds>(system_clock::now());
    UtcTime utc = clock.UtcNow();
    auto local = clock.LocalNow();
    auto after = floor<microseconds>(system_clock::now());
    EXPECT_LE(before, utc);
    EXPECT_LE(utc, after);
    EXPECT_LE(before.time_since_epoch() + c.offset, local.time_since_epoch());
    EXPECT_LE(local.time_since_epoch(), after.time_since_epoch() + c.offset);
  }
}

}  // namespace
