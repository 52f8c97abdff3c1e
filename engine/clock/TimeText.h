#pragma once
// Times stored as text: UTC "MM/dd/yyyy HH:mm:ss" ("03/07/2025 14:05:09"), the same under every
// locale and time zone. Years 0001-9999.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/clock/Clock.h"

namespace engine {

class TimeTextError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Sub-seconds are dropped (toward the earlier second). Throws TimeTextError outside years 1-9999.
std::string FormatUtcTime(UtcTime time);

// Strict: every field its exact width in ASCII digits, a real calendar date, 00-23:00-59:00-59,
// nothing before or after. Throws TimeTextError saying what is wrong.
UtcTime ParseUtcTime(std::string_view text);
// The same rules; nullopt instead of the error.
std::optional<UtcTime> TryParseUtcTime(std::string_view text);

}  // namespace engine
