// Rotation tweens in their four modes, sampled in frames of 0.125 s over 1 s, linear.
#include "tests/engine/tween/TweenTestSupport.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Tween;
using tween_test::TweenTest;

// Angles are in degrees.
glm::quat Euler(float x, float y, float z) { return engine::EulerRotation({x, y, z}); }

// Same orientation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, and fabs
  // folds q and -q together. The limit of 1 - 1e-5 accepts a difference of about half a degree.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  glm::vec3 ea = engine::EulerAngles(a), eb = engine::EulerAngles(b);
  return ::testing::AssertionFailure() << "(" << ea.x << ", " << ea.y << ", " << ea.z << ") vs (" << eb.x << ", "
                                       << eb.y << ", " << eb.z << ")";
}

class RotationTest : public TweenTest {
 public:
  // 0.125 is exact in binary, so eight frames add up to exactly 1 s with no rounding left at the
  // end.
  RotationTest() { driver.SetFrameDelta(0.125f); }
};

TEST_F(RotationTest, BeyondThreeSixtyTurnsTheWholeWay) {
  // 720 degrees in eight frames is 90 per frame. Every frame is sampled because the final
  // orientation equals the starting one and would not show that anything turned.
  Tween::LocalRotate(tf, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  std::vector<float> headings;  // where local +Z points, in degrees about Y
  for (int i = 0; i < 8; ++i) {
    Step(1);
    glm::vec3 f = tf.LocalRotation() * glm::vec3(0, 0, 1);
    headings.push_back(glm::degrees(std::atan2(f.x, f.z)));
  }
  // The difference is taken modulo 360, since atan2 may report a half turn as 180 or -180.
  const float expected[8] = {90, 180, -90, 0, 90, 180, -90, 0};  // two full turns
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(std::remainder(headings[i] - expected[i], 360.0f), 0.0f, 1e-3f) << "frame " << i + 1;
}

TEST_F(RotationTest, FastTakesTheShortWay) {
  // 270 and -90 are the same orientation, and -90 is nearer. Halfway is therefore -45, where the
  // long way would give 135.
  Tween::LocalRotate(tf, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  Step(4);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, -45, 0)));
  Step(4);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, -90, 0)));
}

TEST_F(RotationTest, FastReducesEndsAboveThreeSixty) {
  // 720 reduces to 0, so the object stays still. Without the reduction, three frames would have
  // turned it by 270.
  Tween::LocalRotate(tf, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
  Step(3);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, 0)));
}

TEST_F(RotationTest, YoyoTiltRocksBetweenItsAngles) {
  tf.SetLocalEulerAngles({0, 0, -7});
  // One pass is four frames over 14 degrees: level after two, 7 after four, and back at -7 after
  // eight. A loop count of -1 repeats without end.
  Tween::LocalRotate(tf, {0, 0, 7}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(Ease::Linear);
  Step(2);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, 0)));
  Step(2);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, 7)));
  Step(4);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, -7)));
}

TEST_F(RotationTest, AnglesFollowTheEnginesEulerConvention) {
  tf.SetLocalEulerAngles({0, 30, 10});
  glm::vec3 now = tf.LocalEulerAngles();
  // Only x changes, from 0 to 80, so halfway must be 40 with y and z kept. Building the rotation
  // in another axis order than EulerRotation would disturb them.
  Tween::LocalRotate(tf, {80, now.y, now.z}, 1.0f).SetEase(Ease::Linear);
  Step(4);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(40, 30, 10)));
  Step(4);
  glm::vec3 end = tf.LocalEulerAngles();
  EXPECT_NEAR(end.x, 80.0f, 1e-3f);
  EXPECT_NEAR(end.y, 30.0f, 1e-3f);
  EXPECT_NEAR(end.z, 10.0f, 1e-3f);
}

TEST_F(RotationTest, RelativeSpinAddsToTheCurrentAngle) {
  tf.SetLocalEulerAngles({0, 0, 30});
  // The end is relative to the start: 30 - 360 = -330. Half of the turn gives 30 - 180 = -150, and
  // three quarters give 30 - 270 = -240.
  Tween::LocalRotate(tf, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
  Step(4);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, -150)));
  Step(2);
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), Euler(0, 0, -240)));
}

TEST_F(RotationTest, AxisAddModesTurnAboutLocalOrWorldAxes) {
  // The quarter turn about X moves the local Y axis away from the world's. From an unrotated start
  // both modes would give the same result.
  const glm::quat start = Euler(90, 0, 0);
  engine::SceneObject& other = Make("Other");
  engine::Transform& w = other.GetTransform();
  tf.SetLocalRotation(start);
  w.SetLocalRotation(start);
  Tween::LocalRotate(tf, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  Tween::Rotate(w, {0, 90, 0}, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
  Step(4);
  // Half of the 90 degree tween, which is 45 degrees. Multiplying it on the right of start turns
  // about the object's own axis, on the left about the world's.
  const glm::quat halfTurn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  EXPECT_TRUE(SameRotation(tf.LocalRotation(), start * halfTurn));
  EXPECT_TRUE(SameRotation(w.Rotation(), halfTurn * start));
  EXPECT_FALSE(SameRotation(start * halfTurn, halfTurn * start));  // the two modes do differ here
}

TEST_F(RotationTest, WorldRotationUnderARotatedParent) {
  engine::SceneObject& parent = Make("Parent");
  parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
  engine::SceneObject& child = Make("Child", &parent);
  engine::Transform& c = child.GetTransform();
  // Sets the world rotation, so the local one has to cancel the parent's 30 degree tilt. A tween
  // that wrote its angles as local rotation would show that tilt in the checks below.
  c.SetRotation(Euler(0, 0, 0));
  Tween::Rotate(c, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(2);
  EXPECT_TRUE(SameRotation(c.Rotation(), Euler(0, 90, 0)));
  Step(6);
  EXPECT_TRUE(SameRotation(c.Rotation(), Euler(0, 0, 0)));
}

TEST_F(RotationTest, QuaternionTweensTakeTheShortestArc) {
  glm::quat q = Euler(0, 0, 0);
  // The lambdas hold q by reference, so q must outlive the stepping. Four of eight frames cover
  // half the arc, 85 of 170 degrees.
  Tween::To([&] { return q; }, [&](glm::quat v) { q = v; }, Euler(0, 170, 0), 1.0f).SetEase(Ease::Linear);
  Step(4);
  EXPECT_TRUE(SameRotation(q, Euler(0, 85, 0)));
}

}  // namespace
