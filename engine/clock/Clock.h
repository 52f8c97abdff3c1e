#pragma once
// Wall clocks. Game code asks Clock::Current(); tests put a FakeClock there.
#include <chrono>
#include <memory>
#include <mutex>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
// The same instant on the device's wall clock (UTC shifted by the local offset in force).
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime UtcNow() const = 0;
  virtual LocalTime LocalNow() const = 0;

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
};

// Stands still until told: Set or Advance it. Local time is UTC plus a fixed offset.
class FakeClock : public Clock {
 public:
  // 01/01/2025 00:00:00 UTC.
  static constexpr UtcTime kDefaultStart{std::chrono::sys_days{std::chrono::year{2025} / 1 / 1}};

  explicit FakeClock(UtcTime start = kDefaultStart, std::chrono::seconds localOffset = {})
      : _utc(start), _localOffset(localOffset) {}

  UtcTime UtcNow() const override;
  LocalTime LocalNow() const override;

  void Set(UtcTime utc);
  void Advance(std::chrono::microseconds by);
  void SetLocalOffset(std::chrono::seconds offset);

 private:
  mutable std::mutex _mutex;
  UtcTime _utc;
  std::chrono::seconds _localOffset;
};

}  // namespace engine
