/*
 * Converts between UTC instants and fixed-width text by plain arithmetic on calendar fields. Both
 * parsing entry points share Parse, which hands back either the instant or the reason it failed;
 * one throws that reason, the other drops it. Text written by the formatter parses back to the
 * same whole second.
 */
#include "engine/clock/TimeText.h"

#include <fmt/format.h>

#include <variant>

namespace engine {
namespace {

using namespace std::chrono;

// Digits by hand: <cctype> and the stream parsers depend on the locale.
bool Digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  out = 0;
  // No bounds check here: Parse compares the whole length before it calls this.
  for (std::size_t i = at; i < at + width; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// A time, or what is wrong with the text.
std::variant<UtcTime, std::string> Parse(std::string_view text) {
  constexpr std::string_view kShape = "MM/dd/yyyy HH:mm:ss";
  // The length comes first because the fixed positions below are read unchecked. It also turns
  // away padding and one-digit fields.
  if (text.size() != kShape.size()) return fmt::format("expected {} characters", kShape.size());
  for (std::size_t i : {2u, 5u}) {
    if (text[i] != '/') return fmt::format("expected '/' at position {}", i);
  }
  if (text[10] != ' ') return std::string("expected ' ' at position 10");
  for (std::size_t i : {13u, 16u}) {
    if (text[i] != ':') return fmt::format("expected ':' at position {}", i);
  }
  int month, day, yearNumber, hour, minute, second;
  if (!Digits(text, 0, 2, month) || !Digits(text, 3, 2, day) || !Digits(text, 6, 4, yearNumber) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
    return std::string("fields must be ASCII digits");
  if (yearNumber < 1) return std::string("year 0000 does not exist");
  year_month_day date{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}};
  // date.ok() is false for a bad month too, so the month is tested first to name the right field.
  // 02/30/2025 passes this line and fails on the day.
  if (!date.month().ok()) return fmt::format("month {} is out of range", month);
  if (!date.ok()) return fmt::format("day {} is not in that month", day);
  if (hour > 23 || minute > 59 || second > 59) return std::string("time of day is out of range");
  return UtcTime{sys_days{date} + hours{hour} + minutes{minute} + seconds{second}};
}

}  // namespace

std::string FormatUtcTime(UtcTime time) {
  // Floor rather than truncation: half a second before 1970 is day -1 plus 86399.5 s, which prints
  // as 12/31/1969 23:59:59.
  auto dayStart = floor<days>(time);
  year_month_day date{dayStart};
  if (date.year() < year{1} || date.year() > year{9999})
    throw TimeTextError(fmt::format("year {} cannot be written as yyyy", static_cast<int>(date.year())));
  hh_mm_ss clock{floor<seconds>(time - dayStart)};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()), static_cast<int>(date.year()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count());
}

UtcTime ParseUtcTime(std::string_view text) {
  auto parsed = Parse(text);
  if (auto* error = std::get_if<std::string>(&parsed))
    throw TimeTextError(fmt::format("bad time text '{}': {} (want MM/dd/yyyy HH:mm:ss)", text, *error));
  return std::get<UtcTime>(parsed);
}

std::optional<UtcTime> TryParseUtcTime(std::string_view text) {
  auto parsed = Parse(text);
  if (auto* time = std::get_if<UtcTime>(&parsed)) return *time;
  return std::nullopt;
}

}  // namespace engine
