/*
 * Tests a damped follow function that returns the next position and updates the velocity passed by
 * reference. That velocity is the only state between steps, so a loop must hand the same variable
 * back each time. Single steps are compared with a double-precision reference, longer runs check
 * convergence and the speed cap, and the vector tests repeat the key rules for glm::vec3.
 */
#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Step {
  double output, velocity;
};

// The follow formula written out again in double, snap included, to check the float one against.
Step ReferenceStep(double x, double g, double v, double smoothTime, double dt, double maxSpeed) {
  // The floor keeps w finite when smoothTime is zero or negative.
  const double t = std::max(0.0001, smoothTime);
  const double w = 2.0 / t;
  const double k = w * dt;
  const double e = 1.0 / (1.0 + k + 0.48 * k * k + 0.235 * k * k * k);
  // Limits the distance chased, not the velocity itself. With an infinite maxSpeed both bounds are
  // infinite and nothing is cut.
  const double c = std::clamp(x - g, -maxSpeed * t, maxSpeed * t);
  const double temp = (v + w * c) * dt;
  const double velocity = (v - w * temp) * e;
  // x - c is the target as the clamped step sees it; it equals g when nothing was cut.
  const double output = (x - c) + (c + temp) * e;
  // Both sides agree exactly when the step went past g: coming from below, the output is above it,
  // and the other way round. With x already at g and no velocity both are false, which gives g and
  // zero as well.
  if ((g - x > 0) == (output > g)) return {g, 0.0};
  return {output, velocity};
}

TEST(MathSmoothDamp, MatchesFormulaInDouble) {
  struct Case {
    float x, g, v, smoothTime, dt, maxSpeed;
  };
  const std::vector<Case> cases = {
      {0.0f, 10.0f, 0.0f, 0.3f, 0.02f, kInf},
      {5.0f, -3.0f, 2.0f, 0.5f, 0.016f, kInf},
      {0.0f, 100.0f, 0.0f, 1.0f, 0.02f, 5.0f},  // change clamped to maxSpeed * smoothTime
      {40.0f, -100.0f, -1.0f, 2.0f, 0.1f, 3.0f},
      {0.0f, 1.0f, 0.0f, 0.0f, 0.02f, kInf},  // smoothTime clamped to 0.0001
      {0.0f, 1.0f, 0.0f, -1.0f, 0.02f, kInf},
      {1.0f, 1.0f, 0.0f, 0.2f, 0.02f, kInf},  // already there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " -> " << c.g << " v=" << c.v << " T=" << c.smoothTime
                                    << " dt=" << c.dt << " max=" << c.maxSpeed);
    // Copied because SmoothDamp overwrites it, while the reference needs the original value.
    float v = c.v;
    const float out = engine::SmoothDamp(c.x, c.g, v, c.smoothTime, c.dt, c.maxSpeed);
    const Step ref = ReferenceStep(c.x, c.g, c.v, c.smoothTime, c.dt, c.maxSpeed);
    // The tolerance is relative for large results and absolute below 1, so values near zero are
    // not held to an impossible precision.
    EXPECT_NEAR(out, ref.output, 1e-5 * std::max(1.0, std::fabs(ref.output)));
    EXPECT_NEAR(v, ref.velocity, 1e-4 * std::max(1.0, std::fabs(ref.velocity)));
  }
}

TEST(MathSmoothDamp, ConvergesWithoutPassingTheTarget) {
  // Starting from 0, the absolute value measures progress towards either target, so one pair of
  // assertions serves both directions. The 300 steps make 6 seconds, or 20 smoothing times.
  for (const float target : {10.0f, -10.0f}) {
    SCOPED_TRACE(target);
    float x = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < 300; ++i) {
      const float next = engine::SmoothDamp(x, target, v, 0.3f, 0.02f);
      ASSERT_GE(std::fabs(next), std::fabs(x)) << "step " << i << " moved backwards";
      ASSERT_LE(std::fabs(next), std::fabs(target)) << "step " << i << " passed the target";
      x = next;
    }
    EXPECT_NEAR(x, target, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);
  }
}

TEST(MathSmoothDamp, MaxSpeedLimitsTheChase) {
  // A far target with a speed cap: the speed settles just under the cap (the discrete step
  // lags it slightly) and never goes above it; uncapped it would be hundreds.
  float x = 0.0f;
  float v = 0.0f;
  for (int i = 0; i < 500; ++i) {
    x = engine::SmoothDamp(x, 1000.0f, v, 0.5f, 0.02f, 4.0f);
    ASSERT_LE(v, 4.0f) << "step " << i;
  }
  // At about 4 units a second, 10 seconds cover some 40 of the 1000 units, so the chase is still
  // at full speed here.
  EXPECT_GT(v, 0.97f * 4.0f);
}

TEST(MathSmoothDamp, OvershootSnapsToTargetWithZeroVelocity) {
  struct Case {
    float x, g, v;
  };
  // A velocity far too large for the distance carries the step past the target.
  for (const auto& c : std::vector<Case>{{0.0f, 1.0f, 100.0f}, {2.0f, 1.0f, -100.0f}}) {
    SCOPED_TRACE(c.x);
    // The same step without the snap, proving that the row really overshoots. For the first row w
    // is 20, temp is (100 - 20) * 0.1 = 8 and e is about 0.147, so the output is about 1 + 7 *
    // 0.147 = 2.03, past the target 1.
    const Step unsnapped = [&] {
      const double w = 2.0 / 0.1, k = w * 0.1, e = 1.0 / (1.0 + k + 0.48 * k * k + 0.235 * k * k * k);
      const double ch = c.x - c.g, temp = (c.v + w * ch) * 0.1;
      return Step{c.g + (ch + temp) * e, 0.0};
    }();
    // The product is positive only if the output lies beyond g as seen from x.
    ASSERT_GT((unsnapped.output - c.g) * (c.g - c.x), 0.0) << "case must overshoot";
    float v = c.v;
    EXPECT_EQ(engine::SmoothDamp(c.x, c.g, v, 0.1f, 0.1f), c.g);
    EXPECT_EQ(v, 0.0f);
  }
}

TEST(MathSmoothDamp, NoTimeStepChangesNothing) {
  // NaN is listed because every ordered comparison with it is false, so a plain dt <= 0 check
  // would let it through.
  for (const float dt : {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(dt);
    float v = 3.0f;
    EXPECT_EQ(engine::SmoothDamp(2.0f, 10.0f, v, 0.3f, dt), 2.0f);
    EXPECT_EQ(v, 3.0f);
    glm::vec3 v3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(engine::SmoothDamp(glm::vec3(4.0f), glm::vec3(9.0f), v3, 0.3f, dt), glm::vec3(4.0f));
    EXPECT_EQ(v3, glm::vec3(1.0f, 2.0f, 3.0f));
  }
}

TEST(MathSmoothDampVector, SingleAxisMatchesFloat) {
  float v = 0.5f;
  // X and z start at their targets with no velocity, so the vector's length comes from y alone and
  // must reproduce the float result.
  glm::vec3 v3(0.0f, 0.5f, 0.0f);
  float x = 1.0f;
  glm::vec3 x3(7.0f, 1.0f, -2.0f);
  for (int i = 0; i < 50; ++i) {
    x = engine::SmoothDamp(x, 6.0f, v, 0.4f, 0.02f);
    x3 = engine::SmoothDamp(x3, glm::vec3(7.0f, 6.0f, -2.0f), v3, 0.4f, 0.02f);
    ASSERT_FLOAT_EQ(x3.y, x) << "step " << i;
    ASSERT_FLOAT_EQ(v3.y, v) << "step " << i;
  }
  EXPECT_EQ(x3.x, 7.0f);
  EXPECT_EQ(x3.z, -2.0f);
}

TEST(MathSmoothDampVector, MaxSpeedCapsTheLengthNotEachAxis) {
  // Diagonally: a per-axis cap would allow sqrt(2) times the speed.
  glm::vec3 x(0.0f);
  glm::vec3 v(0.0f);
  for (int i = 0; i < 500; ++i) {
    x = engine::SmoothDamp(x, glm::vec3(1000.0f, 1000.0f, 0.0f), v, 0.5f, 0.02f, 4.0f);
    ASSERT_LE(glm::length(v), 4.0f) << "step " << i;
  }
  EXPECT_GT(glm::length(v), 0.97f * 4.0f);
  // Equal distances must give equal shares: about 4 / sqrt(2) = 2.83 on each axis.
  EXPECT_NEAR(v.x, v.y, 1e-5f);
}

TEST(MathSmoothDampVector, OvershootSnapsWholeVector) {
  glm::vec3 v(100.0f, 100.0f, 0.0f);
  const glm::vec3 out = engine::SmoothDamp(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f), v, 0.1f, 0.1f);
  EXPECT_EQ(out, glm::vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(v, glm::vec3(0.0f));
}

}  // namespace
