/*
 * Computes easing curves in double precision and narrows the result to float at the end. EaseValue
 * clamps the input and settles both ends itself, so Evaluate only has to shape what lies strictly
 * between 0 and 1. Most in-out curves are built from their in-curve by InOut; sine, expo and
 * elastic have their own formulas.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * kPi / 3.0;
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Four parabolas with the same steepness, each shifted to its own low point. The offsets make
// neighbours meet at 1: at x = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives
// 0.25 + 0.75 = 1.
double OutBounce(double x) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (x < 1.0 / d) return n * x * x;
  if (x < 2.0 / d) {
    x -= 1.5 / d;
    return n * x * x + 0.75;
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return n * x * x + 0.9375;
  }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// In-out from an in-curve: the first half is the in-curve squeezed, the second its mirror.
template <class In>
double InOut(double x, In in) {
  // With v * v, x = 0.25 gives 0.25 / 2 = 0.125 and x = 0.75 gives 1 - 0.125 = 0.875. The halves
  // join at 0.5 as long as the in-curve gives 1 at 1.
  return x < 0.5 ? in(2.0 * x) / 2.0 : 1.0 - in(2.0 - 2.0 * x) / 2.0;
}

double Evaluate(Ease ease, double x) {
  using std::pow;
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return 1.0 - std::cos(x * kPi / 2.0);
    case Ease::OutSine: return std::sin(x * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * x) - 1.0) / 2.0;
    case Ease::InQuad: return x * x;
    case Ease::OutQuad: return 1.0 - (1.0 - x) * (1.0 - x);
    case Ease::InOutQuad: return InOut(x, [](double v) { return v * v; });
    case Ease::InCubic: return x * x * x;
    case Ease::OutCubic: return 1.0 - pow(1.0 - x, 3.0);
    case Ease::InOutCubic: return InOut(x, [](double v) { return v * v * v; });
    case Ease::InQuart: return pow(x, 4.0);
    case Ease::OutQuart: return 1.0 - pow(1.0 - x, 4.0);
    case Ease::InOutQuart: return InOut(x, [](double v) { return pow(v, 4.0); });
    case Ease::InQuint: return pow(x, 5.0);
    case Ease::OutQuint: return 1.0 - pow(1.0 - x, 5.0);
    case Ease::InOutQuint: return InOut(x, [](double v) { return pow(v, 5.0); });
    // The power alone would give 2^-10 at 0, about 0.001, so the start is set by hand.
    case Ease::InExpo: return x <= 0.0 ? 0.0 : pow(2.0, 10.0 * x - 10.0);
    case Ease::OutExpo: return x >= 1.0 ? 1.0 : 1.0 - pow(2.0, -10.0 * x);
    case Ease::InOutExpo:
      if (x <= 0.0) return 0.0;
      if (x >= 1.0) return 1.0;
      return x < 0.5 ? pow(2.0, 20.0 * x - 10.0) / 2.0 : (2.0 - pow(2.0, -20.0 * x + 10.0)) / 2.0;
    // The max keeps the argument of sqrt from going negative, which would give NaN.
    case Ease::InCirc: return 1.0 - std::sqrt(std::max(0.0, 1.0 - x * x));
    case Ease::OutCirc: return std::sqrt(std::max(0.0, 1.0 - (x - 1.0) * (x - 1.0)));
    case Ease::InOutCirc: return InOut(x, [](double v) { return 1.0 - std::sqrt(std::max(0.0, 1.0 - v * v)); });
    // Dips below zero before it rises: at x = 0.5 it is about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1.0) * x * x * x - kBack * x * x;
    case Ease::OutBack: return 1.0 + (kBack + 1.0) * pow(x - 1.0, 3.0) + kBack * pow(x - 1.0, 2.0);
    case Ease::InOutBack: return InOut(x, [](double v) { return v * v * ((kBackInOut + 1.0) * v - kBackInOut); });
    case Ease::InElastic:
      if (x <= 0.0) return 0.0;
      if (x >= 1.0) return 1.0;
      return -pow(2.0, 10.0 * x - 10.0) * std::sin((x * 10.0 - 10.75) * kElastic);
    case Ease::OutElastic:
      if (x <= 0.0) return 0.0;
      if (x >= 1.0) return 1.0;
      // A sine with a period of 0.3 in x, fading by 2^(-10x) around 1. InElastic is the same curve
      // mirrored, 1 minus this one at 1 - x.
      return pow(2.0, -10.0 * x) * std::sin((x * 10.0 - 0.75) * kElastic) + 1.0;
    case Ease::InOutElastic:
      if (x <= 0.0) return 0.0;
      if (x >= 1.0) return 1.0;
      return x < 0.5 ? -(pow(2.0, 20.0 * x - 10.0) * std::sin((20.0 * x - 11.125) * kElasticInOut)) / 2.0
                     : (pow(2.0, -20.0 * x + 10.0) * std::sin((20.0 * x - 11.125) * kElasticInOut)) / 2.0 + 1.0;
    case Ease::InBounce: return 1.0 - OutBounce(1.0 - x);
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InOutBounce: return InOut(x, [](double v) { return 1.0 - OutBounce(1.0 - v); });
  }
  // Reached only by a value outside the named curves, which is treated as linear.
  return x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  double x = std::clamp(static_cast<double>(t), 0.0, 1.0);
  // Exact ends: no curve leaves a rounding residue at the start or the end of a loop.
  if (x <= 0.0) return 0.0f;
  if (x >= 1.0) return 1.0f;
  return static_cast<float>(Evaluate(ease, x));
}

}  // namespace engine
