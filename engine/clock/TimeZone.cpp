/*
 * Implements the three kinds of rules behind a TimeZone: a constant offset, a zone of the date
 * library's database, and the C library's current zone. Each gives the offset at an instant and
 * maps a wall time back to an instant, while TimeZone holds the rules through a shared pointer and
 * forwards to them. Instants before 1970 are negative, so sub-seconds are cut off with floor.
 */
#include "engine/clock/TimeZone.h"

#include <date/tz.h>
#include <fmt/format.h>

#include <ctime>
#include <exception>

namespace engine {
namespace {

using std::chrono::seconds;

class FixedRules : public TimeZone::Rules {
 public:
  explicit FixedRules(seconds offset) : _offset(offset) {}
  std::string Name() const override {
    if (_offset == seconds{0}) return "UTC";
    // The sign is split off so that the divisions work on a positive count: -12600 s gives 3 and
    // 210 % 60 = 30, hence "UTC-03:30".
    auto total = _offset.count() < 0 ? -_offset.count() : _offset.count();
    return fmt::format("UTC{}{:02}:{:02}", _offset.count() < 0 ? '-' : '+', total / 3600, total / 60 % 60);
  }
  seconds OffsetAt(UtcTime) const override { return _offset; }
  UtcTime ToUtc(LocalTime local) const override { return UtcTime{local.time_since_epoch() - _offset}; }

 private:
  seconds _offset;
};

class DatabaseRules : public TimeZone::Rules {
 public:
  explicit DatabaseRules(const date::time_zone* zone) : _zone(zone) {}
  std::string Name() const override { return std::string(_zone->name()); }
  seconds OffsetAt(UtcTime utc) const override {
    return _zone->get_info(std::chrono::floor<seconds>(utc)).offset;
  }
  UtcTime ToUtc(LocalTime local) const override {
    const date::local_time<std::chrono::microseconds> wall{local.time_since_epoch()};
    auto info = _zone->get_info(std::chrono::floor<seconds>(wall));
    switch (info.result) {
      // When a wall time occurs twice, first is the period before the change. 02:30 on Berlin's
      // autumn night takes +02:00 and gives 00:30 UTC.
      case date::local_info::unique:
      case date::local_info::ambiguous:
        return UtcTime{local.time_since_epoch() - info.first.offset};
      // Skipped times all land on the end of the old period: 02:15 and 02:45 on Berlin's spring
      // night both give 01:00 UTC.
      case date::local_info::nonexistent:
        return UtcTime{info.first.end.time_since_epoch()};
    }
    return UtcTime{local.time_since_epoch() - info.first.offset};
  }

 private:
  const date::time_zone* _zone;
};

class SystemRules : public TimeZone::Rules {
 public:
  std::string Name() const override {
    tzset();
    // The abbreviation depends on the date, so the current time picks it and it can change with
    // daylight saving.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || !local.tm_zone) return "local";
    return local.tm_zone;
  }
  seconds OffsetAt(UtcTime utc) const override {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<seconds>(utc));
    // localtime_r need not look at TZ again by itself.
    tzset();
    std::tm local{};
    return seconds(localtime_r(&t, &local) ? local.tm_gmtoff : 0);
  }
  UtcTime ToUtc(LocalTime local) const override {
    // std::tm holds whole seconds only; the fraction is set aside and added back after mktime.
    auto wholeSeconds = std::chrono::floor<seconds>(local);
    auto fraction = local - wholeSeconds;
    auto days = std::chrono::floor<std::chrono::days>(wholeSeconds);
    std::chrono::year_month_day ymd{days};
    std::chrono::hh_mm_ss hms{wholeSeconds - days};
    std::tm tm{};
    // tm counts years from 1900 and months from 0: March 2025 becomes 125 and 2.
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    tm.tm_hour = static_cast<int>(hms.hours().count());
    tm.tm_min = static_cast<int>(hms.minutes().count());
    tm.tm_sec = static_cast<int>(hms.seconds().count());
    // A negative value leaves it to mktime to work out daylight saving for that date.
    tm.tm_isdst = -1;
    tzset();
    std::time_t t = std::mktime(&tm);
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::from_time_t(t)) + fraction;
  }
};

}  // namespace

TimeZone::TimeZone() : _rules(std::make_shared<FixedRules>(seconds{0})) {}

TimeZone TimeZone::Fixed(seconds offset) { return TimeZone(std::make_shared<FixedRules>(offset)); }

std::optional<TimeZone> TimeZone::Find(std::string_view name) {
  try {
    return TimeZone(std::make_shared<DatabaseRules>(date::locate_zone(std::string(name))));
  } catch (const std::exception&) {
    // An unknown name, or no zone database on this machine.
    return std::nullopt;
  }
}

TimeZone TimeZone::System() {
  // SystemRules has no fields, so one instance serves every caller.
  static const auto rules = std::make_shared<SystemRules>();
  return TimeZone(rules);
}

}  // namespace engine
