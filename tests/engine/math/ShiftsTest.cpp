/*
 * Checks that shifts use only the low five bits of the count, so that counts which are negative or
 * at least 32, undefined for the built-in operators, have a fixed result.
 */
#include "engine/math/Shifts.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

TEST(MathShifts, UnsignedMasksTheCount) {
  struct Case {
    int count;
    std::uint32_t left, right;
  };
  // Both end bits are set, so a shift by one in either direction visibly drops a bit.
  const std::uint32_t x = 0x80000001u;
  const std::vector<Case> cases = {
      {0, 0x80000001u, 0x80000001u},
      {1, 0x00000002u, 0x40000000u},
      {31, 0x80000000u, 0x00000001u},
      {32, 0x80000001u, 0x80000001u},  // 32 & 31 == 0
      {33, 0x00000002u, 0x40000000u},
      {-1, 0x80000000u, 0x00000001u},  // -1 & 31 == 31
      {std::numeric_limits<int>::min(), 0x80000001u, 0x80000001u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(engine::ShiftLeft(x, c.count), c.left);
    EXPECT_EQ(engine::ShiftRight(x, c.count), c.right);
  }
}

// Arithmetic shifting copies the sign bit and rounds down: -7 by 1 gives -4, not -3.
TEST(MathShifts, SignedRightIsArithmetic) {
  struct Case {
    std::int32_t value;
    int count;
    std::int32_t left, right;
  };
  const std::vector<Case> cases = {
      {-7, 0, -7, -7},
      {-7, 1, -14, -4},
      {-7, 31, kIntMin, -1},
      {-7, 32, -7, -7},
      {-7, 33, -14, -4},
      {-7, -1, kIntMin, -1},
      {1 << 30, 1, kIntMin, 1 << 29},  // into the sign bit: wraps, no overflow
      {0x7FFFFFFF, 31, kIntMin, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.count);
    EXPECT_EQ(engine::ShiftLeft(c.value, c.count), c.left);
    EXPECT_EQ(engine::ShiftRight(c.value, c.count), c.right);
  }
  // Also requires ShiftRight to be usable in constant expressions; 34 & 31 is 2, and -8 / 4 is -2.
  static_assert(engine::ShiftRight(std::int32_t{-8}, 34) == -2);
}

}  // namespace
