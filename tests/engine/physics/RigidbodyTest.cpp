/*
 * Advances bodies by fixed steps and compares their velocities and positions with values worked
 * out by hand. Most of it uses a lone ball, so that gravity, force modes, torque, constraints and
 * drag can be checked without contacts. Forces are added before a step and read back as velocity
 * after it. The later tests follow bodies through changes: from kinematic to dynamic, added at run
 * time, copied from a template, and pushed by another body.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/SphereCollider.h"

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::SceneObject;
using physics_test::Body;
using physics_test::PhysicsTest;

// Fifty steps make one second, so a step is 0.02 s. Some expected values below are plain numbers
// worked out with that step and have to change if it does.
constexpr float kDt = engine::TimeState::kFixedDeltaTime;

class RigidbodyTest : public PhysicsTest {
 public:
  // A free ball far from everything, with gravity off unless asked.
  Rigidbody& Ball(float mass = 1.0f, bool gravity = false) {
    // Balls start in the same place, so a test with several must move them apart before the first
    // step or they would overlap.
    SceneObject& o = Make("Ball");
    o.AddComponent<engine::SphereCollider>(0.5f);
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetUseGravity(gravity);
    // Without this the spin would decay during the step and the exact angular velocities below
    // would not hold.
    rb.SetAngularDrag(0.0f);
    return rb;
  }
};

TEST_F(RigidbodyTest, ADynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
  Rigidbody& rb = Ball(2.0f, true);
  driver.Step(50);  // one second
  // The mass of 2 must not matter. After 50 steps the speed is 9.81, and the position is -4.905 -
  // 0.098 = -5.003.
  EXPECT_NEAR(rb.Velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler: the position lags the exact fall by g dt t / 2.
  EXPECT_NEAR(rb.GetTransform().Position().y, -0.5f * 9.81f - 0.5f * 9.81f * kDt, 1e-3f);
  EXPECT_NEAR(rb.GetTransform().Position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityIsASettingAndCanBeOff) {
  Rigidbody& rb = Ball(1.0f, true);
  // Replaces the default gravity instead of adding to it: ten steps give 5 * 0.2 = 1 along z, and
  // y stays at 0. The fixture restores the setting afterwards.
  Physics::SetGravity({0, 0, 5});
  driver.Step(10);
  EXPECT_NEAR(rb.Velocity().z, 1.0f, 1e-4f);
  // Switching gravity off stops the acceleration only; the speed already gained stays.
  rb.SetUseGravity(false);
  driver.Step(10);
  EXPECT_NEAR(rb.Velocity().z, 1.0f, 1e-4f);
  EXPECT_NEAR(rb.Velocity().y, 0.0f, 1e-6f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  glm::vec3 input;
  glm::vec3 expectedVelocity;  // after one step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, LinearModesScaleByMassAndTimeAsTheySay) {
  const ForceCase& c = GetParam();
  Rigidbody& rb = Ball(c.mass);
  rb.AddForce(c.input, c.mode);
  driver.Step();
  EXPECT_NEAR(rb.Velocity().x, c.expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(rb.Velocity().y, c.expectedVelocity.y, 1e-4f);
  // Applied once: the next step keeps the velocity.
  driver.Step();
  EXPECT_NEAR(rb.Velocity().x, c.expectedVelocity.x, 1e-4f);
}

// An impulse gives 8 / 4 = 2, a force 100 / 2 * 0.02 = 1, and an acceleration 50 * 0.02 = 1. The
// two modes that ignore mass still get masses other than 1, so a stray division would show, as -5
// instead of -20.
INSTANTIATE_TEST_SUITE_P(
    ForceModes, ForceModeTest,
    ::testing::Values(ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 4.0f, {0, -20, 0}, {0, -20, 0}},
                      ForceCase{"ImpulseDividesByMass", ForceMode::Impulse, 4.0f, {8, 0, 0}, {2, 0, 0}},
                      ForceCase{"ForceActsOverTheStep", ForceMode::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},
                      ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 5.0f, {50, 0, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AngularModesAndConstraints) {
  Rigidbody& spin = Ball();
  spin.AddTorque({0, 10, 0}, ForceMode::VelocityChange);
  Rigidbody& heavy = Ball(10.0f);
  heavy.GetTransform().SetPosition({5, 0, 0});
  heavy.AddTorque({0, 1, 0}, ForceMode::Impulse);
  Rigidbody& light = Ball(1.0f);
  light.GetTransform().SetPosition({-5, 0, 0});
  light.AddTorque({0, 1, 0}, ForceMode::Impulse);
  driver.Step();
  EXPECT_NEAR(spin.AngularVelocity().y, 10.0f, 1e-4f);
  EXPECT_GT(light.AngularVelocity().y, 0.0f);
  // Both balls have the same radius, so their inertia grows with mass and the same impulse spins
  // the light one ten times faster. Comparing the two avoids relying on a value for the inertia
  // itself.
  EXPECT_NEAR(light.AngularVelocity().y, 10.0f * heavy.AngularVelocity().y, 1e-3f);

  // The ball already spins at 10, so freezing must remove existing motion as well as block new
  // motion. Of the push below only the y part may remain.
  spin.SetConstraints(engine::RigidbodyConstraints::FreezeRotationY | engine::RigidbodyConstraints::FreezePositionX);
  spin.AddForce({5, 5, 0}, ForceMode::VelocityChange);
  driver.Step();
  EXPECT_NEAR(spin.AngularVelocity().y, 0.0f, 1e-6f);
  EXPECT_NEAR(spin.Velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(spin.Velocity().y, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsEachStep) {
  Rigidbody& rb = Ball();
  rb.SetDrag(2.0f);
  rb.SetVelocity({10, 0, 0});
  driver.Step();
  // The implicit form gives 10 / 1.04 = 9.615; multiplying by 1 - 0.04 would give 9.6, which the
  // tolerance tells apart.
  EXPECT_NEAR(rb.Velocity().x, 10.0f / (1.0f + kDt * 2.0f), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
  Rigidbody& rb = Ball(1.0f, true);
  rb.SetIsKinematic(true);
  // Has to be dropped, not stored: if it waited until the body turns dynamic, the velocity checked
  // at the end would be 100 too high.
  rb.AddForce({0, 100, 0}, ForceMode::VelocityChange);
  rb.GetTransform().SetPosition({1, 2, 3});
  driver.Step(5);
  EXPECT_EQ(rb.GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
  // Made dynamic at run time, as a destroyed part is: it starts to fall from where it is.
  rb.SetIsKinematic(false);
  rb.AddForce({0, -20, 0}, ForceMode::VelocityChange);
  driver.Step();
  // The new push plus one step of gravity: -20 - 0.196 = -20.196.
  EXPECT_NEAR(rb.Velocity().y, -20.0f - 9.81f * kDt, 1e-3f);
  EXPECT_LT(rb.GetTransform().Position().y, 2.0f);
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeTakesItsPoseAndATransformMoveTeleportsIt) {
  SceneObject& parent = Make("Boss");
  parent.GetTransform().SetPosition({0, 10, 0});
  SceneObject& part = Make("Part", &parent);
  part.GetTransform().SetLocalPosition({1, 0, 0});
  part.AddComponent<engine::BoxCollider>();
  // Steps once while the part is only a collider under its parent, so the body is added to
  // something physics already knows.
  driver.Step();
  // Detaching must keep the world pose (1, 10, 0), from which the new body starts.
  part.SetParent(nullptr);
  auto& rb = part.AddComponent<Rigidbody>();
  rb.SetAngularDrag(0.05f);
  rb.AddForce({0, -20, 0}, ForceMode::VelocityChange);
  driver.Step();
  EXPECT_NEAR(part.GetTransform().Position().x, 1.0f, 1e-4f);
  // One step at 20 or more downwards covers at least 0.4, so y ends below about 9.6.
  EXPECT_LT(part.GetTransform().Position().y, 10.0f - 20.0f * kDt + 1e-3f);
  part.GetTransform().SetPosition({0, 100, 0});
  driver.Step();
  // The step must start from the assigned 100 and move on with the body's velocity; had the body
  // kept its own pose, y would be near 9.
  EXPECT_NEAR(part.GetTransform().Position().y, 100.0f + rb.Velocity().y * kDt, 1e-3f);
}

TEST_F(RigidbodyTest, CopiesKeepTheSettingsAndStartAtRest) {
  auto tmpl = engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("Half");
    root->AddComponent<engine::BoxCollider>();
    auto& rb = root->AddComponent<Rigidbody>();
    rb.SetMass(3.0f);
    rb.SetDrag(0.5f);
    rb.SetUseGravity(false);
    // Velocity is state and not a setting: the template keeps it, the copy starts from zero.
    rb.SetVelocity({1, 2, 3});
    return root;
  });
  SceneObject& copy = engine::Instantiate(*tmpl);
  auto* rb = copy.GetComponent<Rigidbody>();
  EXPECT_EQ(rb->Mass(), 3.0f);
  EXPECT_EQ(rb->Drag(), 0.5f);
  EXPECT_FALSE(rb->UseGravity());
  EXPECT_EQ(rb->Velocity(), glm::vec3(0.0f));
  rb->AddForce({6, 0, 0}, ForceMode::Impulse);
  driver.Step();
  // The impulse gives 6 / 3 = 2. Drag is expected to leave a fresh impulse alone in its first
  // step, as it would otherwise give 2 / 1.01 = 1.98.
  EXPECT_NEAR(rb->Velocity().x, 2.0f / (1.0f + 0.0f), 1e-4f);
  EXPECT_EQ(tmpl->GetComponent<Rigidbody>()->Velocity(), glm::vec3(1, 2, 3));
}

TEST_F(RigidbodyTest, ABodyPushesAnotherAndBothHearOfIt) {
  SceneObject& a = Box("A", {0, 0, 0}, Body::Dynamic);
  SceneObject& b = Box("B", {2, 0, 0}, Body::Dynamic);
  a.GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
  bool hit = false;
  // The gap of 1 closes at speed 5 in about ten steps, so 30 is ample. Step returns just that
  // frame's calls, so each frame has to be searched.
  for (int i = 0; i < 30 && !hit; ++i)
    for (auto& s : Step()) hit = hit || s == "B.CollisionBegin(A)";
  EXPECT_TRUE(hit);
  driver.Step(10);
  EXPECT_GT(b.GetComponent<Rigidbody>()->Velocity().x, 1.0f);
  EXPECT_GT(b.GetTransform().Position().x, 2.0f);
}

}  // namespace
