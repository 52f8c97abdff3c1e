/*
 * Checks when routines resume, what ends them and what they leave behind. A component starts a
 * coroutine, which runs at once to its first wait; after that, driver steps resume it when the
 * wait is due, and it reports through references to counters or logs held by the test. Routine
 * handles and the engine's count of running routines show whether it has ended. Most behaviour is
 * laid out in case tables whose entries are small functions acting on the fixture.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/async/Routine.h"

#include <stdexcept>

namespace {

using engine::Component;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::WaitForFrame;
using engine_test::CallLog;
using engine_test::EngineTest;

class Host : public Component {};

// Has no end of its own and counts one tick per frame, starting with the frame after it was
// started. The counter must outlive the routine.
Routine Ticker(int& ticks) {
  for (;;) {
    co_await WaitForFrame{};
    ++ticks;
  }
}

// Ends in the frame of its last wait; with 0 it would finish during the start.
Routine FramesThenEnd(int frames) {
  for (int i = 0; i < frames; ++i) co_await WaitForFrame{};
}

// The members are public because the case tables reach them through lambdas outside the class.
// host is created on obj, so obj must be declared first.
class Routines : public EngineTest {
 public:
  SceneObject& obj = Make("Host");
  Host& host = obj.AddComponent<Host>();
};

TEST_F(Routines, RunSynchronouslyToTheFirstWait) {
  // The log is passed as a parameter, not captured: the lambda object is gone at the end of this
  // statement, while the coroutine frame keeps its parameters for the later resume.
  RoutineHandle h = host.StartRoutine([](CallLog& log) -> Routine {
    log.push_back("start");
    co_await WaitForFrame{};
    log.push_back("resumed");
  }(calls));
  EXPECT_EQ(calls, (CallLog{"start"}));
  EXPECT_TRUE(eng.Routines().IsRunning(h));
  driver.Step();
  EXPECT_EQ(calls, (CallLog{"start", "resumed"}));
  EXPECT_FALSE(eng.Routines().IsRunning(h));
}

struct RoutineWaitCase {
  const char* name;
  // A plain function pointer, so bodies cannot capture; what they need comes in through the
  // parameters, which the coroutine frame keeps.
  Routine (*body)(Component& owner, uint64_t& resumedIn);
  float timeScale;
  int resumeFrame;  // 0: never (within 20 frames)
};

void PrintTo(const RoutineWaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public Routines, public ::testing::WithParamInterface<RoutineWaitCase> {};

// Frame counts start at 1 with the first step, so a resumedIn of 0 is free to mean that the
// routine did not resume within the 20 frames.
TEST_P(RoutineWaits, ResumeInTheFrameTheyAreDue) {
  driver.SetFrameDelta(0.1f);
  engine::Time::SetTimeScale(GetParam().timeScale);
  uint64_t resumedIn = 0;
  host.StartRoutine(GetParam().body(host, resumedIn));
  driver.Step(20);
  EXPECT_EQ(resumedIn, static_cast<uint64_t>(GetParam().resumeFrame));
}

// A routine that waits once, then notes the frame it resumed in.
#define ROUTINE_BODY(...)                                   \
  [](Component& owner, uint64_t& resumedIn) -> Routine {    \
    (void)owner;                                            \
    __VA_ARGS__;                                            \
    resumedIn = engine::Time::FrameCount();                 \
  }

// With 0.1 s frames, 0.25 s is first reached at 0.3 s, in frame 3, the same frame as a wait of
// exactly 0.3 s. Scaled waits stand still at time scale 0, but a wait of zero seconds still
// resumes in the next frame. In the last case the inner routine ends in frame 2 and its waiter
// resumes in that same frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWaits,
    ::testing::Values(
        RoutineWaitCase{"Seconds", ROUTINE_BODY(co_await engine::WaitForSeconds{0.25f}), 1.0f, 3},
        RoutineWaitCase{"SecondsExactlyOnAFrame", ROUTINE_BODY(co_await engine::WaitForSeconds{0.3f}), 1.0f, 3},
        RoutineWaitCase{"SecondsFrozenAtTimeScaleZero", ROUTINE_BODY(co_await engine::WaitForSeconds{0.25f}), 0.0f, 0},
        RoutineWaitCase{"ZeroSecondsIsTheNextFrame", ROUTINE_BODY(co_await engine::WaitForSeconds{0.0f}), 0.0f, 1},
        RoutineWaitCase{"UnscaledSeconds", ROUTINE_BODY(co_await engine::WaitForSecondsUnscaled{0.25f}), 0.0f, 3},
        RoutineWaitCase{"Frame", ROUTINE_BODY(co_await WaitForFrame{}), 1.0f, 1},
        RoutineWaitCase{"Until",
                        ROUTINE_BODY(co_await engine::WaitUntil{[] { return engine::Time::FrameCount() >= 4; }}),
                        1.0f, 4},
        RoutineWaitCase{"AnotherRoutine",
                        ROUTINE_BODY(co_await engine::WaitForRoutine{owner.StartRoutine(FramesThenEnd(2))}), 1.0f,
                        2}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ROUTINE_BODY

// Stopping twice, stopping a routine that has already ended and stopping an empty handle must do
// nothing. Ticker b reaching 4 shows that none of those calls hit a different routine; it is also
// the one left in the count.
TEST_F(Routines, StopIsIdempotentAndStaleHandlesAreHarmless) {
  int a = 0, b = 0;
  RoutineHandle ha = host.StartRoutine(Ticker(a));
  RoutineHandle finished = host.StartRoutine(FramesThenEnd(1));
  host.StartRoutine(Ticker(b));
  driver.Step(2);
  host.StopRoutine(ha);
  host.StopRoutine(ha);
  host.StopRoutine(finished);
  host.StopRoutine(RoutineHandle{});
  driver.Step(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(eng.Routines().Count(), 1u);
}

struct StopCase {
  const char* name;
  std::function<void(Routines&)> act;
  // 4 means the routine carried on, 1 that it stopped at the act.
  int ticks;  // after the act in frame 1 and three more frames
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineOwnership : public Routines, public ::testing::WithParamInterface<StopCase> {};

// The routine has ticked once before the act, and the three frames after it would bring it to 4.
TEST_P(RoutineOwnership, RoutinesEndWithTheirObjectsActivity) {
  int ticks = 0;
  host.StartRoutine(Ticker(ticks));
  driver.Step();
  GetParam().act(*this);
  driver.Step(3);
  EXPECT_EQ(ticks, GetParam().ticks);
}

// Routines depend on the object being active in the hierarchy, not on the component being enabled.
// Deactivation ends them for good: switching the object off and on again between frames does not
// bring the routine back, and an inactive parent counts like the object's own switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineOwnership,
    ::testing::Values(StopCase{"ComponentDisabled", [](Routines& t) { t.host.SetEnabled(false); }, 4},
                      StopCase{"ObjectDeactivated", [](Routines& t) { t.obj.SetActive(false); }, 1},
                      StopCase{"DeactivatedAndReactivated",
                               [](Routines& t) {
                                 t.obj.SetActive(false);
                                 t.obj.SetActive(true);
                               },
                               1},
                      StopCase{"ParentDeactivated",
                               [](Routines& t) {
                                 SceneObject& parent = t.Make("Parent");
                                 t.obj.SetParent(&parent);
                                 parent.SetActive(false);
                               },
                               1},
                      // Deferred: the routine still runs in the frame that ends with the destroy.
                      StopCase{"ObjectDestroyed", [](Routines& t) { engine::Destroy(t.obj); }, 2},
                      StopCase{"ComponentDestroyedNow", [](Routines& t) { engine::DestroyNow(t.host); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The body must not run even up to its first wait, which is why the log is checked along with the
// empty handle.
TEST_F(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
  obj.SetActive(false);
  RoutineHandle h = host.StartRoutine([](CallLog& log) -> Routine {
    log.push_back("ran");
    co_return;
  }(calls));
  EXPECT_FALSE(h);
  EXPECT_EQ(eng.Routines().Count(), 0u);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "inactive"));

  // An object built directly, outside the scene, cannot run routines either.
  SceneObject templ("Template");
  EXPECT_FALSE(templ.AddComponent<Host>().StartRoutine(FramesThenEnd(1)));
}

// Each body does something drastic to itself, then waits again; it must never resume.
struct SelfCase {
  const char* name;
  // self is a reference because the handle does not exist yet when the body is created.
  Routine (*body)(Routines& t, RoutineHandle& self, CallLog& log);
};

void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.name; }

class RoutineSelf : public Routines, public ::testing::WithParamInterface<SelfCase> {};

// Ending itself must not cut the body off: it runs on to its next wait, so "after" is still
// logged, and its coroutine frame has to stay valid until then. Frame 1 performs the act; frames 2
// and 3 give a wrong resume the chance to show.
TEST_P(RoutineSelf, ARoutineMayEndItselfSafely) {
  RoutineHandle self;
  // The assignment happens after the body has run to its first wait. The bodies read self after
  // that wait, when it already holds the real handle.
  self = host.StartRoutine(GetParam().body(*this, self, calls));
  driver.Step(3);
  EXPECT_EQ(calls, (CallLog{"before", "after"}));
  EXPECT_EQ(eng.Routines().Count(), 0u);
}

#define SELF_BODY(action)                                           \
  [](Routines& t, RoutineHandle& self, CallLog& log) -> Routine {   \
    (void)t;                                                        \
    (void)self;                                                     \
    co_await WaitForFrame{};                                        \
    log.push_back("before");                                        \
    action;                                                         \
    log.push_back("after");                                         \
    co_await WaitForFrame{};                                        \
    log.push_back("resumed after ending itself");                   \
  }

// After DestroyNow neither the object nor its component may be used, so the rest of the body
// touches just the log, which belongs to the fixture.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineSelf,
                         ::testing::Values(SelfCase{"StopsItself", SELF_BODY(t.host.StopRoutine(self))},
                                           SelfCase{"StopsAllOfItsComponent", SELF_BODY(t.host.StopAllRoutines())},
                                           SelfCase{"DeactivatesItsObject", SELF_BODY(t.obj.SetActive(false))},
                                           SelfCase{"DestroysItsObjectNow", SELF_BODY(engine::DestroyNow(t.obj))}),
                         [](const auto& info) { return std::string(info.param.name); });
#undef SELF_BODY

// An exception ends the routine that threw it and is turned into an error in the log. It must not
// escape from the driver's step or disturb the ticker next to it, which gets both of its ticks.
TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
  int ticks = 0;
  host.StartRoutine(Ticker(ticks));
  host.StartRoutine([]() -> Routine {
    co_await WaitForFrame{};
    throw std::runtime_error("routine broke");
  }());
  driver.Step(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(eng.Routines().Count(), 1u);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "routine broke"));
}

struct CallAfterCase {
  const char* name;
  // Runs before the first frame, while the call is still pending.
  std::function<void(Routines&)> act;
  float timeScale;
  bool called;
};

void PrintTo(const CallAfterCase& c, std::ostream* os) { *os << c.name; }

class CallAfter : public Routines, public ::testing::WithParamInterface<CallAfterCase> {};

// 0.25 s is reached in frame 3 with 0.1 s frames. Ten frames are stepped so that a second call
// would also show up in the list.
TEST_P(CallAfter, RunsOnceInScaledTimeWhileItsOwnerLives) {
  driver.SetFrameDelta(0.1f);
  engine::Time::SetTimeScale(GetParam().timeScale);
  std::vector<uint64_t> frames;
  host.CallAfter(0.25f, [&] { frames.push_back(engine::Time::FrameCount()); });
  GetParam().act(*this);
  driver.Step(10);
  EXPECT_EQ(frames, GetParam().called ? std::vector<uint64_t>{3} : std::vector<uint64_t>{});
}

// Unlike a started routine, a delayed call survives the deactivation of its object and ends only
// with the component or object itself. Destroy takes effect at the end of frame 1, well before the
// call is due in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallAfter,
    ::testing::Values(CallAfterCase{"Plain", [](Routines&) {}, 1.0f, true},
                      CallAfterCase{"SurvivesDeactivation", [](Routines& t) { t.obj.SetActive(false); }, 1.0f, true},
                      CallAfterCase{"EndsWithItsObject", [](Routines& t) { engine::Destroy(t.obj); }, 1.0f, false},
                      CallAfterCase{"EndsWithItsComponent", [](Routines& t) { engine::DestroyNow(t.host); }, 1.0f,
                                    false},
                      CallAfterCase{"FrozenAtTimeScaleZero", [](Routines&) {}, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
