#pragma once
// Fixed-point texts of floats ("F1", "0.0", ...) as on the game's original platform: the float is
// first taken to 7 significant digits (correctly rounded from its exact binary value, an exact
// tie going to even), then that decimal is rounded to the requested places, halves away from
// zero. Independent of the C and C++ locales; the decimal separator is our own setting.
#include <string>
#include <string_view>

namespace engine {

// Process-wide decimal separator, "." by default (e.g. "," on a device with a comma locale).
// Set it at start-up, from the main thread. Throws std::invalid_argument when empty.
void SetDecimalSeparator(std::string_view separator);
const std::string& DecimalSeparator();
// Takes the separator of the user's number locale (LANG / LC_NUMERIC) without changing the
// process's C locale; "." when that locale is unknown.
void UseLocaleDecimalSeparator();

// decimals in [0, 99] (std::invalid_argument otherwise). No digit grouping. A result that rounds
// to zero has no minus sign ("0.0", never "-0.0"). NaN gives "NaN", infinities "Infinity" and
// "-Infinity".
std::string FormatFixed(float value, int decimals);
// With a separator of its own, whatever the device uses (invariant texts pass ".").
std::string FormatFixed(float value, int decimals, std::string_view separator);

// The same, by format text: "F<n>" / "f<n>" (n = 0..99) or "0", "0.0", "0.00", ... Any other
// format throws std::invalid_argument.
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(float value, std::string_view format, std::string_view separator);

}  // namespace engine
