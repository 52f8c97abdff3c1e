#pragma once
// 32-bit shifts as on the game's original platform: the count is masked to its low 5 bits
// (so 32 shifts by 0, 33 by 1, -1 by 31), and every count is defined behaviour.
#include <cstdint>

namespace engine {

constexpr std::uint32_t ShiftLeft(std::uint32_t value, int count) {
  return value << (static_cast<unsigned>(count) & 31u);
}

constexpr std::uint32_t ShiftRight(std::uint32_t value, int count) {
  return value >> (static_cast<unsigned>(count) & 31u);
}

// Bits shifted out are lost, the sign bit included (done on the unsigned pattern).
constexpr std::int32_t ShiftLeft(std::int32_t value, int count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)
                                   << (static_cast<unsigned>(count) & 31u));
}

// Arithmetic: the sign bit is copied in.
constexpr std::int32_t ShiftRight(std::int32_t value, int count) {
  return value >> (static_cast<unsigned>(count) & 31u);
}

}  // namespace engine
