#pragma once
// Wall clocks. Game code asks Clock::Current(); tests put a FakeClock there.
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/clock/TimeZone.h"

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime UtcNow() const = 0;
  virtual LocalTime LocalNow() const = 0;
  // The device's zone: what turns a local wall time back into an instant.
  virtual TimeZone Zone() const = 0;

  // Shared, so a caller that holds it is safe from a concurrent SetCurrent.
  static std::shared_ptr<Clock> Current();
  // nullptr restores the system clock.
  static void SetCurrent(std::shared_ptr<Clock> clock);
};

// The operating system's clock; local time follows TZ (re-read on every call).
class SystemClock : public Clock {
 public:
  UtcTime UtcNow() const override;
  LocalTime LocalNow() const override;
  TimeZone Zone() const override { return TimeZone::System(); }
};

// Stands still until told: Set or Advance it. Local time follows its zone (UTC unless given).
class FakeClock : public Clock {
 public:
  // 01/01/2025 00:00:00 UTC.
  static constexpr UtcTime kDefaultStart{std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}};

  explicit FakeClock(UtcTime start = kDefaultStart, std::chrono::seconds localOffset = {})
      : _utc(start), _zone(TimeZone::Fixed(localOffset)) {}
  FakeClock(UtcTime start, TimeZone zone) : _utc(start), _zone(std::move(zone)) {}

  UtcTime UtcNow() const override;
  LocalTime LocalNow() const override;
  TimeZone Zone() const override;

  void Set(UtcTime utc);
  void Advance(std::chrono::microseconds by);
  // A zone of one fixed offset.
  void SetLocalOffset(std::chrono::seconds offset);
  void SetZone(TimeZone zone);

 private:
  mutable std::mutex _mutex;
  UtcTime _utc;
  TimeZone _zone;
};

}  // namespace engine
