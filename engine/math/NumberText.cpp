/*
 * Formats floats as fixed-point text in two roundings: first to seven significant digits, then to
 * the requested places by arithmetic on the digit string. FormatNumber turns a format text into a
 * count of decimals and hands over to FormatFixed. The overloads without a separator pass the
 * process-wide one, a static string with no lock, so it must not change while another thread
 * formats.
 */
#include "engine/math/NumberText.h"

#include <locale>
#include <stdexcept>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr int kSignificantDigits = 7;
constexpr int kMaxDecimals = 99;

std::string& SeparatorStorage() {
  static std::string separator = ".";
  return separator;
}

// Adds one to a string of decimal digits, growing it on a carry out of the top digit.
void IncrementDigits(std::string& digits) {
  // Works from the last digit: 129 becomes 130, while 999 turns into 000 and then gains a leading
  // 1.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

void SetDecimalSeparator(std::string_view separator) {
  if (separator.empty()) throw std::invalid_argument("decimal separator must not be empty");
  SeparatorStorage() = std::string(separator);
}

const std::string& DecimalSeparator() { return SeparatorStorage(); }

void UseLocaleDecimalSeparator() {
  char separator = '.';
  try {
    // The temporary locale keeps the facet alive until this expression ends, by which time the
    // character has been copied. The global C++ locale is not replaced.
    separator = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::runtime_error&) {
  }
  SetDecimalSeparator(std::string(1, separator));
}

std::string FormatFixed(float value, int decimals) { return FormatFixed(value, decimals, DecimalSeparator()); }

std::string FormatFixed(float value, int decimals, std::string_view separator) {
  if (decimals < 0 || decimals > kMaxDecimals) {
    throw std::invalid_argument(fmt::format("decimals out of range: {}", decimals));
  }
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";

  // fmt's "e" presentation is exact, correctly rounded and locale-independent:
  // "[-]d.dddddde[+-]XX".
  const std::string sci = fmt::format("{:.{}e}", static_cast<double>(value), kSignificantDigits - 1);
  const bool negative = sci.front() == '-';
  const std::size_t first = negative ? 1 : 0;
  const std::size_t ePos = sci.find('e');
  std::string significand;
  for (std::size_t i = first; i < ePos; ++i) {
    if (sci[i] != '.') significand.push_back(sci[i]);
  }
  // 1234.5 prints as 1.234500e+03, so the significand is 1234500 and the exponent 3; atoi accepts
  // the sign.
  const int exponent = std::atoi(sci.c_str() + ePos + 1);

  // value = 0.<significand> * 10^(exponent + 1); keep the digits down to 10^-decimals.
  const int kept = exponent + 1 + decimals;
  std::string scaled;  // |value| * 10^decimals, rounded, as digits
  bool roundUp = false;
  // More places are wanted than there are digits, so zeros fill up: 1234.5 at 5 decimals keeps 9
  // digits, 123450000.
  if (kept >= kSignificantDigits) {
    scaled = significand + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
  } else if (kept >= 0) {
    // Cuts the digits and rounds on the first one dropped: 1234.5 at 0 decimals keeps 1234, drops
    // a 5 and becomes 1235. When kept is 0, as for 0.05 at 1 decimal, nothing is left but the
    // dropped 5 still rounds up.
    scaled = significand.substr(0, static_cast<std::size_t>(kept));
    roundUp = significand[static_cast<std::size_t>(kept)] >= '5';
  }
  // Also covers a negative kept, where the value is below a tenth of the last place and so rounds
  // to zero. IncrementDigits then has a digit to work on.
  if (scaled.empty()) scaled.push_back('0');
  if (roundUp) IncrementDigits(scaled);

  const auto width = static_cast<std::size_t>(decimals);
  // Pads so that at least one integral digit precedes the decimals: the 1 from 0.05 at 1 decimal
  // becomes 01, printed as 0.1.
  if (scaled.size() <= width) scaled.insert(0, width + 1 - scaled.size(), '0');
  const std::size_t integralLength = scaled.size() - width;
  std::size_t start = 0;  // leading zeros go, one integral digit stays
  while (start + 1 < integralLength && scaled[start] == '0') ++start;
  // Tested after rounding, so -0.04 at 1 decimal counts as zero and loses its sign.
  const bool isZero = scaled.find_first_not_of('0') == std::string::npos;

  std::string text;
  if (negative && !isZero) text.push_back('-');
  text.append(scaled, start, integralLength - start);
  if (decimals > 0) {
    text += separator;
    text.append(scaled, integralLength, width);
  }
  return text;
}

std::string FormatNumber(float value, std::string_view format) {
  return FormatNumber(value, format, DecimalSeparator());
}

std::string FormatNumber(float value, std::string_view format, std::string_view separator) {
  const auto invalid = [&] {
    return std::invalid_argument(fmt::format("unsupported number format: \"{}\"", format));
  };
  if (!format.empty() && (format.front() == 'F' || format.front() == 'f')) {
    const std::string_view digits = format.substr(1);
    // Refusing a third digit up front keeps the parsed number within 0 to 99, the range
    // FormatFixed accepts.
    if (digits.empty() || digits.size() > 2) throw invalid();
    int decimals = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') throw invalid();
      decimals = decimals * 10 + (c - '0');
    }
    return FormatFixed(value, decimals, separator);
  }
  // "0" or "0." followed by one or more zeros.
  if (format == "0") return FormatFixed(value, 0, separator);
  // The size check turns away a bare "0."; "0.00" has size 4 and gives 2 decimals. More than 99
  // zeros pass here and are refused by FormatFixed.
  if (format.size() >= 3 && format.substr(0, 2) == "0." &&
      format.find_first_not_of('0', 2) == std::string_view::npos) {
    return FormatFixed(value, static_cast<int>(format.size() - 2), separator);
  }
  throw invalid();
}

}  // namespace engine
