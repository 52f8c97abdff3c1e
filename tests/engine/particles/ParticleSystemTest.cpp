/*
 * Runs particle systems through quarter-second frames and compares particle counts, state flags,
 * positions, sizes and colours with values worked out by hand. Settings start from a small helper,
 * the system joins a scene object, and nothing is emitted until the driver steps. The first frame
 * emits its particles at age zero, so after n frames of unbroken play they are (n - 1) * 0.25 s
 * old; the expected numbers rest on this. A table covers emission and lifetime frame by frame, and
 * the single tests after it cover stopping, restarting, pausing, simulation space, fading, child
 * systems and seeds.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::ParticleStopBehavior;
using engine::ParticleSystem;
using engine::ParticleSystemSettings;
using engine::SceneObject;
using engine_test::EngineTest;

// Quarter-second frames: every mark in these cases falls on a frame exactly.
class ParticleTest : public EngineTest {
 protected:
  // 0.25 has an exact binary form, so adding it up frame by frame leaves no rounding error, and a
  // time that must equal a burst mark or a lifetime does so.
  ParticleTest() { driver.SetFrameDelta(0.25f); }

  ParticleSystem& MakeSystem(const ParticleSystemSettings& settings, SceneObject* parent = nullptr) {
    SceneObject& o = Make("Effect", parent);
    return o.AddComponent<ParticleSystem>(settings);
  }

  // A one-second cycle that runs once and emits only at time zero, so any other particle in a
  // count comes from a field the test changed afterwards.
  static ParticleSystemSettings Burst(int count, float lifetime) {
    ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.startLifetime = lifetime;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count}};
    return s;
  }
};

struct FrameCase {
  const char* name;
  ParticleSystemSettings settings;
  std::vector<std::size_t> counts;  // particle count after each frame
  std::vector<bool> playing;        // IsPlaying after each frame
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ParticleFrames : public ParticleTest, public ::testing::WithParamInterface<FrameCase> {};

// The length of the counts sets how many frames run. An empty playing list leaves the playing
// state unchecked.
TEST_P(ParticleFrames, CountsAndPlayingFrameByFrame) {
  const auto& c = GetParam();
  ParticleSystem& ps = MakeSystem(c.settings);
  std::vector<std::size_t> counts;
  std::vector<bool> playing;
  for (std::size_t i = 0; i < c.counts.size(); ++i) {
    driver.Step();
    counts.push_back(ps.ParticleCount());
    playing.push_back(ps.IsPlaying());
  }
  EXPECT_EQ(counts, c.counts);
  if (!c.playing.empty()) EXPECT_EQ(playing, c.playing);
}

// The rate is zeroed before the edit runs, so a case emits from its bursts alone unless its edit
// sets a rate again.
ParticleSystemSettings With(std::function<void(ParticleSystemSettings&)> edit) {
  ParticleSystemSettings s;
  s.rateOverTime = 0.0f;
  edit(s);
  return s;
}

const std::vector<FrameCase> kFrameCases = {
    // Lives four frames; the one-second cycle ends at frame 4 and the system once its particles die.
    {"BurstLivesItsLifetimeThenTheSystemStops",
     With([](auto& s) {
       s.duration = 1.0f;
       s.looping = false;
       s.startLifetime = 1.0f;
       s.bursts = {{0.0f, 10}};
     }),
     {10, 10, 10, 10, 0, 0},
     {true, true, true, true, false, false}},
    {"ALaterBurstWaitsForItsTime",
     With([](auto& s) {
       s.duration = 2.0f;
       s.looping = false;
       s.startLifetime = 5.0f;
       // A frame fires the bursts up to and including the time it ends at: the second frame ends
       // at 0.5 s, so the count is already 2 + 3 = 5 there.
       s.bursts = {{0.0f, 2}, {0.5f, 3}};
     }),
     {2, 5, 5},
     {}},
    {"RateEmitsPerSecondAndLifetimeCapsTheCount",
     With([](auto& s) {
       s.looping = true;
       s.startLifetime = 1.0f;
       // Four per second is one per frame. In the fifth frame the first particle reaches 1.0 s and
       // dies as a new one is born, so the count holds at 4 * 1.0 = 4.
       s.rateOverTime = 4.0f;
     }),
     {1, 2, 3, 4, 4, 4},
     {}},
    {"LoopingBurstsFireOncePerCycle",
     With([](auto& s) {
       s.duration = 0.5f;
       s.looping = true;
       s.startLifetime = 10.0f;
       // The cycle ends with frame 2, but the next cycle's time-zero burst comes in the frame
       // after it, so the count rises in frames 1, 3 and 5.
       s.bursts = {{0.0f, 5}};
     }),
     {5, 5, 10, 10, 15},
     {}},
    {"MaxParticlesCapsEmission",
     With([](auto& s) {
       s.startLifetime = 10.0f;
       s.maxParticles = 7;
       // Only two of the second five fit under the cap of 7; the other three are dropped, not kept
       // for a later frame.
       s.bursts = {{0.0f, 5}, {0.5f, 5}};
     }),
     {5, 7, 7},
     {}},
    {"NotPlayingOnAwakeEmitsNothing",
     With([](auto& s) {
       s.playOnAwake = false;
       s.bursts = {{0.0f, 5}};
     }),
     {0, 0},
     {false, false}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleFrames, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, StopEndsEmissionAtOnceAndLetsParticlesDieUnlessCleared) {
  auto s = Burst(4, 1.0f);
  s.looping = true;
  s.rateOverTime = 4.0f;
  ParticleSystem& kept = MakeSystem(s);
  ParticleSystem& cleared = MakeSystem(s);
  driver.Step(2);
  // Four from the burst plus one from the rate in each of the two frames.
  ASSERT_EQ(kept.ParticleCount(), 6u);
  kept.Stop();
  cleared.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(kept.IsPlaying());
  EXPECT_FALSE(kept.IsEmitting());
  EXPECT_TRUE(kept.IsAlive());
  EXPECT_EQ(cleared.ParticleCount(), 0u);
  EXPECT_FALSE(cleared.IsAlive());
  driver.Step(2);
  EXPECT_EQ(kept.ParticleCount(), 6u);  // nothing new, nothing old enough to die
  driver.Step(1);
  EXPECT_EQ(kept.ParticleCount(), 1u);  // the first frame's five lived out their second
  driver.Step(1);
  EXPECT_FALSE(kept.IsAlive());
}

TEST_F(ParticleTest, PlayRestartsAStoppedCycleAndIgnoresARunningOne) {
  auto s = Burst(3, 10.0f);
  s.looping = true;
  s.duration = 10.0f;
  ParticleSystem& ps = MakeSystem(s);
  driver.Step(2);
  ps.Play();  // already playing: the burst does not repeat
  driver.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 3u);
  EXPECT_FLOAT_EQ(ps.SystemTime(), 0.75f);
  ps.Stop();
  // Stop without a clear keeps the three old particles while Play rewinds the clock, so the
  // repeated burst brings the count to 3 + 3 = 6.
  ps.Play();
  EXPECT_EQ(ps.SystemTime(), 0.0f);
  driver.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 6u);
}

TEST_F(ParticleTest, PausesInScaledTimeAndWhileInactiveReactivationReplaysFresh) {
  ParticleSystem& ps = MakeSystem(Burst(3, 1.0f));
  driver.Step(1);
  engine::Time::SetTimeScale(0.0f);
  // Ten unscaled frames would be 2.5 s, well past the one-second lifetime, so surviving at age
  // zero shows that ageing follows scaled time.
  driver.Step(10);
  EXPECT_EQ(ps.ParticleCount(), 3u);
  EXPECT_FLOAT_EQ(ps.Particles()[0].age, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  // Deactivation clears the particles at once, without waiting for a frame.
  ps.Object().SetActive(false);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_FALSE(ps.IsPlaying());
  ps.Object().SetActive(true);  // plays on awake again
  driver.Step(1);
  EXPECT_EQ(ps.ParticleCount(), 3u);
}

TEST_F(ParticleTest, BillboardsFollowTheObjectInLocalSpaceAndStayInWorldSpace) {
  auto s = Burst(1, 10.0f);
  s.startSpeed = 2.0f;
  // With no cone angle and no radius the particle leaves the object's origin straight along its
  // forward axis, which makes its path predictable.
  s.shapeAngle = 0.0f;
  s.shapeRadius = 0.0f;
  s.startSize = 0.5f;
  s.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  for (auto space : {engine::ParticleSimulationSpace::Local, engine::ParticleSimulationSpace::World}) {
    s.simulationSpace = space;
    ParticleSystem& ps = MakeSystem(s);
    // Placing the object after the system is added is early enough, since the particle is emitted
    // in the first step.
    ps.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    ps.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +X
    driver.Step(3);  // emitted in the first frame, 0.5 s old now
    ps.GetTransform().SetPosition({1.0f, 12.0f, 3.0f});
    auto billboards = ps.Billboards();
    ASSERT_EQ(billboards.size(), 1u);
    bool local = space == engine::ParticleSimulationSpace::Local;
    // At speed 2 for 0.5 s the particle travels 1 along X, from 1 to 2. The later lift of the
    // object from y = 2 to 12 carries it along in local space only.
    glm::vec3 expected = local ? glm::vec3(2.0f, 12.0f, 3.0f) : glm::vec3(2.0f, 2.0f, 3.0f);
    EXPECT_NEAR(glm::distance(billboards[0].position, expected), 0.0f, 1e-4f) << (local ? "local" : "world");
    EXPECT_EQ(billboards[0].size, 0.5f);
    EXPECT_EQ(billboards[0].color, s.startColor);
    engine::DestroyNow(ps.Object());
  }
}

TEST_F(ParticleTest, ASparkFadesAndShrinksTowardsItsEndValuesOverItsLife) {
  auto s = Burst(1, 2.0f);
  s.startSize = 0.8f;
  s.startColor = {1.0f, 0.8f, 0.2f, 0.9f};
  s.endAlpha = 0.0f;
  s.endSize = 0.5f;
  ParticleSystem& ps = MakeSystem(s);
  // Emitted in the first frame; then a quarter of its two seconds per two frames.
  struct Mark {
    int frames;
    // The frames are steps since the previous mark, so the ages are 0, 0.5 and 1.5 s. The end
    // values are factors on the start values, not absolute ones: at a quarter of life the size is
    // 0.8 * (1 - 0.25 * 0.5) = 0.7.
    float alpha, size;
  } marks[] = {{1, 0.9f, 0.8f}, {2, 0.9f * 0.75f, 0.8f * 0.875f}, {4, 0.9f * 0.25f, 0.8f * 0.625f}};
  int stepped = 0;
  for (const Mark& m : marks) {
    driver.Step(m.frames);
    stepped += m.frames;
    auto billboards = ps.Billboards();
    ASSERT_EQ(billboards.size(), 1u) << stepped;
    EXPECT_NEAR(billboards[0].color.a, m.alpha, 1e-4f) << "after " << stepped << " frames";
    EXPECT_NEAR(billboards[0].size, m.size, 1e-4f) << "after " << stepped << " frames";
    EXPECT_EQ(glm::vec3(billboards[0].color), glm::vec3(s.startColor));
  }
}

TEST_F(ParticleTest, PlayAndStopReachChildSystemsAndClonesCopySettingsOnly) {
  auto s = Burst(2, 10.0f);
  // With play on awake off, the child can start only through the root's Play.
  s.playOnAwake = false;
  auto tpl = engine::ObjectTemplate::Build([&] {
    auto root = std::make_unique<SceneObject>("Effect");
    root->AddComponent<ParticleSystem>(s);
    root->CreateChild("Sparks").AddComponent<ParticleSystem>(s);
    return root;
  });
  SceneObject& copy = eng.Instantiate(*tpl);
  auto* root = copy.GetComponent<ParticleSystem>();
  auto* child = copy.Children()[0]->GetComponent<ParticleSystem>();
  EXPECT_EQ(child->Settings().bursts.size(), 1u);
  root->Play();
  driver.Step(1);
  EXPECT_EQ(root->ParticleCount(), 2u);
  EXPECT_EQ(child->ParticleCount(), 2u);
  // False leaves the children out. The next Stop, with true, must still reach the child although
  // the root itself has already stopped.
  root->Stop(false);
  EXPECT_TRUE(child->IsPlaying());
  root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(child->ParticleCount(), 0u);
  EXPECT_EQ(tpl->GetComponent<ParticleSystem>()->ParticleCount(), 0u);

  SceneObject& second = eng.Instantiate(copy);  // a live original: its particles stay behind
  EXPECT_EQ(second.GetComponent<ParticleSystem>()->ParticleCount(), 0u);
  EXPECT_FALSE(second.GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ParticleTest, TheSameSeedEmitsTheSameParticles) {
  auto s = Burst(5, 10.0f);
  s.randomSeed = 42;
  ParticleSystem& a = MakeSystem(s);
  ParticleSystem& b = MakeSystem(s);
  s.randomSeed = 43;
  ParticleSystem& c = MakeSystem(s);
  driver.Step(2);
  auto pos = [](const ParticleSystem& p) {
    std::vector<glm::vec3> out;
    for (auto& x : p.Particles()) out.push_back(x.position);
    return out;
  };
  // Exact equality is intended: equal seeds and equal steps must give identical floats, in the
  // same order.
  EXPECT_EQ(pos(a), pos(b));
  EXPECT_NE(pos(a), pos(c));
  for (auto& p : a.Particles()) {
    EXPECT_LE(std::hypot(p.position.x, p.position.y), 1.0f + 1e-4f);  // within the default disc
    EXPECT_GT(p.velocity.z, 0.0f);                                     // and the forward cone
  }
}

}  // namespace
