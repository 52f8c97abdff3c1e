/*
 * Prints the float as its shortest decimal text and parses that text as a double; NaN and
 * infinities, which JSON cannot hold, become null.
 */
#include "engine/json/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::json {

nlohmann::ordered_json FloatNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace engine::json
