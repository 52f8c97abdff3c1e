/*
 * Drives the engine frame by frame with a chosen frame length and time scale, then compares clock
 * values, fixed-step counts or the order of logged calls. The first two suites run tables of cases
 * through one test body each. The FrameLoop tests let components, coroutines and systems append to
 * one shared log, so the order across phases can be read from a single list. That log is cleared
 * after setup, so that creating objects leaves no entries in the comparison.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Routine.h"

#include <stdexcept>

namespace {

using engine::Time;
using engine_test::EngineTest;

// deltaTime is the value after the last frame, while time and unscaledTime are totals over all the
// frames.
struct ClockCase {
  const char* name;
  float frameDelta;
  float timeScale;
  int frames;
  float deltaTime;
  double time;
  double unscaledTime;
};

// googletest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class Clock : public EngineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, ScaledAndUnscaledTime) {
  const ClockCase& c = GetParam();
  driver.SetFrameDelta(c.frameDelta);
  Time::SetTimeScale(c.timeScale);
  driver.Step(c.frames);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), c.deltaTime);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.frameDelta);
  EXPECT_NEAR(Time::TimeSinceStart(), c.time, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), c.unscaledTime, 1e-6);
  EXPECT_EQ(Time::FrameCount(), static_cast<uint64_t>(c.frames));
}

INSTANTIATE_TEST_SUITE_P(Cases, Clock,
                         ::testing::Values(ClockCase{"Normal", 0.02f, 1.0f, 10, 0.02f, 0.2, 0.2},
                                           ClockCase{"HalfSpeed", 0.02f, 0.5f, 10, 0.01f, 0.1, 0.2},
                                           ClockCase{"Frozen", 0.02f, 0.0f, 10, 0.0f, 0.0, 0.2},
                                           ClockCase{"LongFrameIsCapped", 0.5f, 1.0f, 2, 1.0f / 3.0f, 2.0 / 3.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

class FixedCounter : public engine::Component {
 public:
  int steps = 0;
  std::vector<float> deltas;

 protected:
  void OnFixedStep() override {
    ++steps;
    // Read inside the step on purpose: during a fixed step DeltaTime must report the fixed length,
    // not the frame's.
    deltas.push_back(Time::DeltaTime());
  }
};

struct FixedCase {
  const char* name;
  float frameDelta;
  float timeScale;
  int frames;
  int steps;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowScaledTimeWithAnAccumulator) {
  const FixedCase& c = GetParam();
  driver.SetFrameDelta(c.frameDelta);
  Time::SetTimeScale(c.timeScale);
  auto& counter = Make("Physics").AddComponent<FixedCounter>();
  driver.Step(c.frames);
  EXPECT_EQ(counter.steps, c.steps);
  // Time scale changes how many steps run, not their length, so half speed still sees 0.02 in
  // each. With no steps, as in Frozen, this loop checks nothing.
  for (float d : counter.deltas) EXPECT_EQ(d, Time::FixedDeltaTime());
  EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
}

// Every case but Frozen covers one second of scaled time, and 1 / 0.02 = 50 steps. At 0.05 s a
// frame holds 2.5 steps, so the half left over must carry into the next frame; dropping it would
// give 40.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{"SixtyHertz", 1.0f / 60.0f, 1.0f, 60, 50},
                                           FixedCase{"ThirtyHertz", 1.0f / 30.0f, 1.0f, 30, 50},
                                           FixedCase{"OneStepPerFrame", 0.02f, 1.0f, 50, 50},
                                           FixedCase{"TwoAndAHalfStepsPerFrame", 0.05f, 1.0f, 20, 50},
                                           FixedCase{"HalfSpeed", 1.0f / 60.0f, 0.5f, 120, 50},
                                           FixedCase{"Frozen", 1.0f / 60.0f, 0.0f, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- phase order

class Phases : public engine::Component {
 public:
  explicit Phases(engine_test::CallLog* log) : log(log) {}
  // Not owned; the log must outlive the component.
  engine_test::CallLog* log;

 protected:
  void OnFirstFrame() override { log->push_back("first frame"); }
  void OnFixedStep() override { log->push_back("fixed"); }
  void OnFrame() override { log->push_back("frame"); }
  void OnLateFrame() override { log->push_back("late"); }
};

// Waits before it logs, so each entry stands for one resumption. The log is held by reference
// across suspensions and must outlive the coroutine.
engine::Routine RoutineLoop(engine_test::CallLog& log) {
  for (;;) {
    co_await engine::WaitForFrame{};
    log.push_back("routine");
  }
}

engine::Task<void> TaskLoop(engine_test::CallLog& log) {
  for (;;) {
    co_await engine::NextFrame();
    log.push_back("task");
  }
}

class FrameLoop : public EngineTest {};

TEST_F(FrameLoop, PhasesRunInOrder) {
  driver.SetFrameDelta(0.02f);  // one fixed step per frame
  auto& phases = Make("P").AddComponent<Phases>(&calls);
  Rec(Make("Doomed"), "doomed");
  phases.StartRoutine(RoutineLoop(calls));
  TaskLoop(calls).Forget();
  // The handles keep the systems registered, so they must be held while the frames run.
  std::vector<engine::SystemHandle> systems;
  // name is copied into each callback, because the loop variable is gone by the time the system
  // runs.
  for (auto [phase, name] : {std::pair{engine::FramePhase::Input, "input"},
                             std::pair{engine::FramePhase::AfterFixedStep, "physics"},
                             std::pair{engine::FramePhase::Tweens, "tweens"},
                             std::pair{engine::FramePhase::Render, "render"}})
    systems.push_back(eng.AddSystem(phase, [this, name = name] { calls.push_back(name); }));
  // The last root is Doomed, made after P. Destruction is deferred: it still gets its first frame,
  // and is disabled and destroyed after the late phase but before render.
  engine::Destroy(*eng.ActiveScene().Roots().back());
  calls.clear();

  driver.Step(2);
  // The second frame repeats the first without the one-time entries: the first-frame calls and the
  // destruction.
  const std::vector<std::string> expected = {
      "input", "first frame", "doomed.OnFirstFrame", "fixed", "physics", "frame", "routine", "task", "tweens", "late",
      "doomed.OnDisabled", "doomed.OnDestroyed", "render",
      "input", "fixed", "physics", "frame", "routine", "task", "tweens", "late", "render"};
  EXPECT_EQ(calls, expected);

  systems.clear();  // removed systems no longer run
  calls.clear();
  driver.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "frame", "routine", "task", "late"}));
}

class Thrower : public engine::Component {
 protected:
  void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(FrameLoop, AnExceptionInOnFrameIsLoggedAndOthersStillRun) {
  Make("Bad").AddComponent<Thrower>();
  Rec(Make("Good"), "good", true);
  calls.clear();
  driver.Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"good.OnFirstFrame", "good.OnFrame", "good.OnFrame"}));
  auto errors = log->Texts(engine::LogLevel::Error);
  // Two frames give two errors, so throwing once does not stop the component from being called
  // again. ASSERT ends the test here if the count is wrong, before errors[0] is read.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Thrower.OnFrame"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("boom"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'Bad'"), std::string::npos) << errors[0];
}

}  // namespace
