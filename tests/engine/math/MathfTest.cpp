/*
 * Pins the scalar math helpers with tables of inputs and expected results, mostly at the edges
 * where an obvious implementation goes wrong. The first two tests cover conversion from float to
 * int, in range and then beyond it. The others cover tolerant comparison and the clamp,
 * interpolation and angle helpers. Each loop reports the row it is on, so one failing row does not
 * hide the rest.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Approximately;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The smallest positive subnormal; its small multiples are exact, which lets the table probe a
// tolerance at its very edge.
constexpr float kTrueMin = std::numeric_limits<float>::denorm_min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct IntCase {
  float value;
  std::int32_t round, floor, ceil, trunc;
};

TEST(MathRounding, ToIntTable) {
  const std::vector<IntCase> cases = {
      // Halves go to even, not away from zero.
      {0.5f, 0, 0, 1, 0},
      {1.5f, 2, 1, 2, 1},
      {2.5f, 2, 2, 3, 2},
      {-0.5f, 0, -1, 0, 0},
      {-1.5f, -2, -2, -1, -1},
      {-2.5f, -2, -3, -2, -2},
      {3.7f, 4, 3, 4, 3},
      {-3.7f, -4, -4, -3, -3},
      {0.49999997f, 0, 0, 1, 0},  // largest float below 0.5: no add-half-then-floor error
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::RoundToInt(c.value), c.round);
    EXPECT_EQ(engine::FloorToInt(c.value), c.floor);
    EXPECT_EQ(engine::CeilToInt(c.value), c.ceil);
    EXPECT_EQ(engine::TruncToInt(c.value), c.trunc);
    // Still holds if -0.5 rounds to negative zero, because -0 and 0 compare equal.
    EXPECT_EQ(engine::Round(c.value), static_cast<float>(c.round));
  }
}

// The finite in-range rows are whole numbers, so all four conversions must agree on them and one
// expected column is enough.
TEST(MathRounding, GuardsSaturateAndNaNIsZero) {
  struct GuardCase {
    float value;
    std::int32_t expected;  // the same for all four conversions
  };
  const std::vector<GuardCase> cases = {
      {kNaN, 0},
      {-kNaN, 0},
      {kInf, kIntMax},
      {-kInf, kIntMin},
      {3e9f, kIntMax},
      {-3e9f, kIntMin},
      {2147483647.0f, kIntMax},  // this literal is 2^31 in float: one past the range
      {-2147483648.0f, kIntMin},  // -2^31 itself is in range
      {2147483520.0f, 2147483520},  // the largest float below 2^31 converts exactly
      {-2147483520.0f, -2147483520},
      {std::numeric_limits<float>::max(), kIntMax},
      {std::numeric_limits<float>::lowest(), kIntMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::RoundToInt(c.value), c.expected);
    EXPECT_EQ(engine::FloorToInt(c.value), c.expected);
    EXPECT_EQ(engine::CeilToInt(c.value), c.expected);
    EXPECT_EQ(engine::TruncToInt(c.value), c.expected);
  }
  // The float result does not saturate.
  EXPECT_EQ(engine::Round(3e9f), 3e9f);
  // NaN is unequal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(engine::Round(kNaN)));
}

TEST(MathApproximately, Table) {
  struct Case {
    float a, b;
    bool expected;
  };
  // Walks n representable floats upwards. Just above 1.0 a step is about 1.19e-7, so 8 steps
  // differ by about 9.5e-7, inside a tolerance of 1e-6, and 9 steps by about 1.07e-6, outside it.
  auto ulpsAbove = [](float x, int n) {
    for (int i = 0; i < n; ++i) x = std::nextafter(x, kInf);
    return x;
  };
  const std::vector<Case> cases = {
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      // Near zero the floor of 8 subnormals decides, strictly.
      {0.0f, kTrueMin, true},
      {0.0f, 7 * kTrueMin, true},
      {0.0f, 8 * kTrueMin, false},
      {-4 * kTrueMin, 3 * kTrueMin, true},
      {-4 * kTrueMin, 4 * kTrueMin, false},
      {5 * kTrueMin, 13 * kTrueMin, false},
      {1e-30f, 2e-30f, false},  // tiny but normal: relative rule
      // Relative 1e-6 of the larger magnitude: at 1.0 that is between 8 and 9 ulps.
      {1.0f, ulpsAbove(1.0f, 8), true},
      {1.0f, ulpsAbove(1.0f, 9), false},
      {1.0f, 1.000002f, false},
      {1e30f, 1e30f * (1.0f + 5e-7f), true},
      {1e30f, 1.000002e30f, false},
      {-1e30f, 1e30f, false},
      {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), false},
      {kNaN, kNaN, false},
      {kInf, kInf, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Approximately(c.a, c.b), c.expected);
    // Swapping the arguments must not change the answer, so the tolerance cannot depend on one
    // side alone.
    EXPECT_EQ(Approximately(c.b, c.a), c.expected);
  }
}

// The calls run while the table is built, and the label identifies a failing row. With inverted
// bounds the minimum is tested first: Clamp(2, 3, 1) gives 3 since 2 is below 3, while Clamp(5, 3,
// 1) passes that test and is cut to 1. LerpAngle from 350 to 10 goes 20 degrees forward, so its
// midpoint is 360, not wrapped to 0.
TEST(MathHelpers, Table) {
  struct Case {
    const char* what;
    float actual, expected;
  };
  const std::vector<Case> cases = {
      {"Clamp below", engine::Clamp(-1.0f, 0.0f, 2.0f), 0.0f},
      {"Clamp above", engine::Clamp(3.0f, 0.0f, 2.0f), 2.0f},
      {"Clamp inverted bounds, below min", engine::Clamp(2.0f, 3.0f, 1.0f), 3.0f},
      {"Clamp inverted bounds, not below min", engine::Clamp(5.0f, 3.0f, 1.0f), 1.0f},
      {"Clamp01", engine::Clamp01(1.5f), 1.0f},
      {"Lerp clamps t", engine::Lerp(10.0f, 20.0f, 2.0f), 20.0f},
      {"Lerp", engine::Lerp(10.0f, 20.0f, 0.25f), 12.5f},
      {"InverseLerp", engine::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
      {"InverseLerp clamps", engine::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
      {"InverseLerp reversed range", engine::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f},
      {"InverseLerp empty range", engine::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
      {"MoveTowards lands on target", engine::MoveTowards(1.0f, 1.5f, 1.0f), 1.5f},
      {"MoveTowards steps down", engine::MoveTowards(1.0f, -5.0f, 2.0f), -1.0f},
      {"Repeat negative", engine::Repeat(-1.0f, 3.0f), 2.0f},
      {"Repeat", engine::Repeat(7.5f, 3.0f), 1.5f},
      {"PingPong rising", engine::PingPong(1.0f, 3.0f), 1.0f},
      {"PingPong falling", engine::PingPong(4.0f, 3.0f), 2.0f},
      {"DeltaAngle across 0", engine::DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle backwards", engine::DeltaAngle(10.0f, 350.0f), -20.0f},
      {"DeltaAngle half turn", engine::DeltaAngle(0.0f, 180.0f), 180.0f},
      {"DeltaAngle many turns", engine::DeltaAngle(0.0f, 725.0f), 5.0f},
      {"LerpAngle short way", engine::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
  };
  // EXPECT_FLOAT_EQ allows a difference of 4 ulps, since some results pass through inexact
  // divisions or remainders.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
