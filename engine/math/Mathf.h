#pragma once
// Float helpers with the numeric behaviour the game relies on: single precision throughout,
// rounding halves to even, float-to-int conversions that never overflow.
#include <cstdint>

namespace engine {

// Halves to even (nearbyint under the default round-to-nearest mode; the engine never changes
// the floating-point rounding mode, and code that does must restore it before calling these).
// NaN and infinities pass through unchanged.
float Round(float value);

// Float-to-int conversions. NaN gives 0; anything beyond the int32 range (infinities included)
// saturates to INT32_MIN / INT32_MAX.
std::int32_t RoundToInt(float value);  // halves to even
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);
std::int32_t TruncToInt(float value);  // toward zero (coin amounts)

// |a-b| < max(1e-6 * max(|a|,|b|), 8 * smallest subnormal). False for NaN and for equal infinities.
bool Approximately(float a, float b);

// min is checked first, then max: with inverted bounds a value below min gives min, any other
// gives max (no precondition, unlike std::clamp). A NaN value passes through.
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
// Steps toward target by at most maxDelta, landing exactly on it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);  // wraps t into [0, length]
float PingPong(float t, float length);  // 0 -> length -> 0 ...
float DeltaAngle(float current, float target);  // shortest signed difference in degrees, (-180, 180]
float LerpAngle(float a, float b, float t);  // through the shortest way round, t clamped

}  // namespace engine
