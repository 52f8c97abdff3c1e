#pragma once
// Time zones with their daylight-saving rules: the zone database by name (the system's
// zoneinfo files), fixed offsets, or the process's own zone as the C library sees it (TZ, else
// /etc/localtime; POSIX rule strings too).
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
// The same instant on the device's wall clock (UTC shifted by the local offset in force).
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

class TimeZone {
 public:
  class Rules {
   public:
    virtual ~Rules() = default;
    virtual std::string Name() const = 0;
    virtual std::chrono::seconds OffsetAt(UtcTime utc) const = 0;
    virtual UtcTime ToUtc(LocalTime local) const = 0;
  };

  // UTC.
  TimeZone();
  static TimeZone Utc() { return TimeZone(); }
  // Always this far ahead of UTC (negative: behind).
  static TimeZone Fixed(std::chrono::seconds offset);
  // A zone of the database ("Europe/Berlin", "America/Sao_Paulo"); nullopt for a name it lacks.
  static std::optional<TimeZone> Find(std::string_view name);
  // The process's zone, re-read from TZ on every conversion.
  static TimeZone System();

  std::string Name() const { return _rules->Name(); }
  std::chrono::seconds OffsetAt(UtcTime utc) const { return _rules->OffsetAt(utc); }
  LocalTime ToLocal(UtcTime utc) const { return LocalTime{utc.time_since_epoch() + OffsetAt(utc)}; }
  // A wall time the clocks pass twice (autumn) gives the earlier instant; one they skip (spring)
  // gives the instant of the change.
  UtcTime ToUtc(LocalTime local) const { return _rules->ToUtc(local); }

 private:
  explicit TimeZone(std::shared_ptr<const Rules> rules) : _rules(std::move(rules)) {}
  std::shared_ptr<const Rules> _rules;
};

}  // namespace engine
