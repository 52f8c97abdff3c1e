/*
 * Checks the conversion between UTC times and the fixed text form MM/DD/YYYY HH:MM:SS, in both
 * directions. One table of valid pairs serves the plain test and the one that changes time zone
 * and locale, so the expected text is the same in both. Malformed text must be refused by the two
 * parsers in their own ways: an empty optional from one, an exception from the other.
 */
#include "engine/clock/TimeText.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <clocale>
#include <locale>
#include <optional>

namespace {

using namespace std::chrono;
using engine::FormatUtcTime;
using engine::ParseUtcTime;
using engine::TryParseUtcTime;
using engine::UtcTime;

// Does no range checking on the date, so callers must pass real ones; years 0 and 10000 are fine
// here and are used to leave the range of the text.
UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
  return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
}

struct TextCase {
  UtcTime time;
  const char* text;
};

// Holds both ends of the four-digit years, a time before 1970, and leap days of an ordinary leap
// year and of 2000, a century divisible by 400.
const std::vector<TextCase> kValid = {
    {At(2025, 3, 7, 14, 5, 9), "03/07/2025 14:05:09"},
    {At(1970, 1, 1, 0, 0, 0), "01/01/1970 00:00:00"},
    {At(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59"},
    {At(2000, 2, 29, 12, 0, 0), "02/29/2000 12:00:00"},
    {At(1, 1, 1, 0, 0, 0), "01/01/0001 00:00:00"},
    {At(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59:59"},
    {At(1969, 12, 31, 23, 59, 59), "12/31/1969 23:59:59"},
};

TEST(TimeTextTest, FormatsAndParsesTheTable) {
  for (const auto& c : kValid) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatUtcTime(c.time), c.text);
    EXPECT_EQ(ParseUtcTime(c.text), c.time);
    EXPECT_EQ(TryParseUtcTime(c.text), c.time);
  }
}

// The second case is half a second before the epoch. Cutting -0.5 s toward zero would give 0 and
// print 01/01/1970 00:00:00; rounding down gives -1 s.
TEST(TimeTextTest, FormattingDropsSubSecondsTowardTheEarlierSecond) {
  EXPECT_EQ(FormatUtcTime(At(2025, 3, 7, 14, 5, 9, 999999)), "03/07/2025 14:05:09");
  // Before 1970 the count is negative: still the second that started before.
  EXPECT_EQ(FormatUtcTime(At(1969, 12, 31, 23, 59, 59, 500000)), "12/31/1969 23:59:59");
}

// The two times lie just outside the range, one second before year 1 and at the start of year
// 10000.
TEST(TimeTextTest, YearsOutsideFourDigitsCannotBeFormatted) {
  EXPECT_THROW(FormatUtcTime(At(10000, 1, 1, 0, 0, 0)), engine::TimeTextError);
  EXPECT_THROW(FormatUtcTime(At(0, 12, 31, 23, 59, 59)), engine::TimeTextError);
}

TEST(TimeTextTest, RejectsEveryMalformedText) {
  const std::vector<const char*> bad = {
      "",
      "3/07/2025 14:05:09",     // short month
      "03/7/2025 14:05:09",     // short day
      "03/07/25 14:05:09",      // two-digit year
      "03/07/2025 4:05:09",     // short hour
      "03/07/2025 14:05:9",     // short second
      "03/07/2025 14:05:09 ",   // trailing space
      " 03/07/2025 14:05:09",   // leading space
      "03/07/2025 14:05:09Z",   // trailing zone
      "03/07/2025 14:05:09.5",  // fraction
      "03/07/2025",             // no time
      "03-07-2025 14:05:09",
      "03/07/2025T14:05:09",
      "03/07/2025 14.05.09",
      "+3/07/2025 14:05:09",
      "03/07/2025 14:05:0a",
      "03/07/2025 1\xd9\xa3:05:09",  // an Arabic-Indic digit is no ASCII digit
      "00/10/2025 00:00:00",
      "13/01/2025 00:00:00",
      "01/00/2025 00:00:00",
      "01/32/2025 00:00:00",
      "04/31/2025 00:00:00",
      "02/29/2023 00:00:00",  // not a leap year
      "02/29/1900 00:00:00",  // century, not a leap year
      "02/30/2024 00:00:00",
      "01/01/0000 00:00:00",
      "01/01/2025 24:00:00",
      "01/01/2025 23:60:00",
      "01/01/2025 23:59:60",  // no leap seconds
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TryParseUtcTime(text), std::nullopt);
    // Caught by hand rather than with EXPECT_THROW, since the message is checked too: it has to
    // contain the refused text.
    try {
      ParseUtcTime(text);
      ADD_FAILURE() << "parsed";
    } catch (const engine::TimeTextError& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
  // The length of 20 takes in the zero byte after the 19 valid characters. Passed as a plain C
  // string, the text would end before it and be valid.
  EXPECT_EQ(TryParseUtcTime(std::string_view("03/07/2025 14:05:09\0", 20)), std::nullopt);
}

// Grouping and another decimal mark, to catch any formatting that goes through the global locale.
struct OddPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '\''; }
  // Groups of one digit: a year sent through this locale would come out as 2'0'2'5.
  std::string do_grouping() const override { return "\1"; }
};

TEST(TimeTextTest, SameTextUnderAnyTimeZoneAndLocale) {
  auto saved = [](const char* name) {
    const char* v = getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  const auto oldTz = saved("TZ"), oldLcAll = saved("LC_ALL");
  // Copied at once, since a later setlocale call may overwrite the returned text.
  const std::string oldCLocale = setlocale(LC_ALL, nullptr);
  // The locale takes ownership of the facet and deletes it, so there is no delete here.
  const std::locale oldLocale = std::locale::global(std::locale(std::locale::classic(), new OddPunct));

  for (const char* tz : {"Pacific/Chatham", "Asia/Kathmandu", "XYZ+13:15", "America/St_Johns"}) {
    for (const char* loc : {"ar_SA.UTF-8", "fa_IR.UTF-8", "th_TH.UTF-8@calendar=buddhist", "C.UTF-8"}) {
      SCOPED_TRACE(std::string(tz) + " " + loc);
      setenv("TZ", tz, 1);
      // Makes the C library take up the new TZ value; setting the variable alone need not do that.
      tzset();
      setenv("LC_ALL", loc, 1);
      // A call that fails leaves the previous locale in force, so the checks still run, just under
      // that one.
      setlocale(LC_ALL, "");  // may not exist here; the C.UTF-8 row always does
      for (const auto& c : kValid) {
        EXPECT_EQ(FormatUtcTime(c.time), c.text);
        EXPECT_EQ(ParseUtcTime(c.text), c.time);
      }
    }
  }

  // Restored before the C locale, because making a named C++ locale global also sets the C one;
  // the setlocale call below then has the last word.
  std::locale::global(oldLocale);
  restore("LC_ALL", oldLcAll);
  setlocale(LC_ALL, oldCLocale.c_str());
  restore("TZ", oldTz);
  tzset();
}

}  // namespace
