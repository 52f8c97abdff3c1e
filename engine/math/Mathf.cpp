/*
 * Float helpers for rounding, conversion, interpolation and wrapping, none of which keeps state.
 * The int conversions round in float first and then share SaturateToInt for the range checks.
 * PingPong and DeltaAngle build on Repeat, and the interpolations limit their factor with Clamp01.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

static_assert(std::numeric_limits<float>::is_iec559, "the game's numbers assume IEEE-754 floats");

float Round(float value) { return std::nearbyint(value); }

namespace {

std::int32_t SaturateToInt(float integralValue) {
  // 2^31 is exact in float; the largest float below it (2147483520) converts safely.
  constexpr float kTwoPow31 = 2147483648.0f;
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(integralValue)) return 0;
  if (integralValue >= kTwoPow31) return std::numeric_limits<std::int32_t>::max();
  if (integralValue <= -kTwoPow31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(integralValue);
}

}  // namespace

std::int32_t RoundToInt(float value) { return SaturateToInt(std::nearbyint(value)); }
std::int32_t FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
std::int32_t CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }
std::int32_t TruncToInt(float value) { return SaturateToInt(std::trunc(value)); }

bool Approximately(float a, float b) {
  // Keeps two zeros approximately equal: the relative tolerance is then 0, and 0 < 0 would be
  // false.
  constexpr float kFloor = 8.0f * std::numeric_limits<float>::denorm_min();
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kFloor);
}

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  float diff = target - current;
  if (std::fabs(diff) <= maxDelta) return target;
  return current + (diff >= 0.0f ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  // Floor, unlike truncation, wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2. The
  // clamp absorbs rounding that lands just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 is on the way back: 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20 below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace engine
