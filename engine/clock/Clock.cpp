/*
 * Supplies UTC and local time through one replaceable, process-wide clock. Current and SetCurrent
 * share a pointer behind a mutex; SystemClock reads the operating system, while FakeClock guards
 * its own time and zone with a second mutex, so it can be changed while other threads read it.
 */
#include "engine/clock/Clock.h"

#include <ctime>

namespace engine {
namespace {

struct CurrentClock {
  std::mutex mutex;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

// Built on first use, so the clock is also available to code that runs during static
// initialization.
CurrentClock& TheCurrent() {
  static CurrentClock c;
  return c;
}

}  // namespace

std::shared_ptr<Clock> Clock::Current() {
  auto& c = TheCurrent();
  std::lock_guard lock(c.mutex);
  return c.clock;
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
  auto& c = TheCurrent();
  std::lock_guard lock(c.mutex);
  c.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

UtcTime SystemClock::UtcNow() const {
  return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
}

LocalTime SystemClock::LocalNow() const {
  UtcTime utc = UtcNow();
  // The zone offset is looked up for whole seconds; the microseconds stay in utc and are added
  // back below.
  std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(utc));
  // localtime_r need not look at TZ again by itself.
  tzset();
  std::tm local{};
  // The offset counts seconds east of UTC: with 3600, 12:00 UTC reads 13:00. If the conversion
  // fails, local time equals UTC.
  long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
  return LocalTime{utc.time_since_epoch() + std::chrono::seconds(offset)};
}

UtcTime FakeClock::UtcNow() const {
  std::lock_guard lock(_mutex);
  return _utc;
}

LocalTime FakeClock::LocalNow() const {
  std::lock_guard lock(_mutex);
  return _zone.ToLocal(_utc);
}

TimeZone FakeClock::Zone() const {
  std::lock_guard lock(_mutex);
  return _zone;
}

void FakeClock::Set(UtcTime utc) {
  std::lock_guard lock(_mutex);
  _utc = utc;
}

void FakeClock::Advance(std::chrono::microseconds by) {
  std::lock_guard lock(_mutex);
  _utc += by;
}

void FakeClock::SetLocalOffset(std::chrono::seconds offset) {
  std::lock_guard lock(_mutex);
  _zone = TimeZone::Fixed(offset);
}

void FakeClock::SetZone(TimeZone zone) {
  std::lock_guard lock(_mutex);
  _zone = std::move(zone);
}

}  // namespace engine
