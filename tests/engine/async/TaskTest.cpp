/*
 * Checks how coroutine tasks behave on the frame loop: when they start and resume, where their
 * failures end up, and what ends them early. A typical test starts tasks, which run inside the
 * call up to their first real wait, then steps the driver and compares what the coroutines wrote
 * to the shared call log. The Tasks fixture gathers failures that nobody observed, so a test can
 * tell a reported failure from one that an awaiter or holder took. The wait, owner and teardown
 * tests build on that fixture.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Routine.h"

#include <stdexcept>

namespace {

using engine::NextFrame;
using engine::SceneObject;
using engine::Task;
using engine::TaskCanceled;
using engine_test::CallLog;
using engine_test::EngineTest;

// An exception_ptr can only be read by throwing it again, so e must not be null. Anything not
// derived from std::exception comes back as "?".
std::string Message(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "?";
  }
}

class Tasks : public EngineTest {
 public:
  Tasks() {
    // Keeps the message of each unobserved failure, so tests can compare plain strings.
    engine::SetUnobservedFailureHandler([this](std::exception_ptr e) { failures.push_back(Message(e)); });
  }
  std::vector<std::string> failures;
};

Task<void> Steps(CallLog& log) {
  log.push_back("a");
  co_await NextFrame();
  log.push_back("b");
}

Task<int> Twice(int v) { co_return 2 * v; }

// With frames at 0 the loop never suspends and the task is finished when the call returns.
Task<int> AfterFrames(int frames, int v) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  co_return v;
}

// The text is taken by value so that the coroutine frame holds its own copy; a reference to the
// caller's temporary string would dangle after the first wait. With frames at 0 the throw happens
// during the call, yet it lands in the task and not in the caller.
Task<void> FailAfterFrames(int frames, std::string what) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  throw std::runtime_error(what);
}

TEST_F(Tasks, StartEagerlyAndRunSynchronouslyToTheFirstSuspension) {
  auto t = Steps(calls);
  EXPECT_EQ(calls, (CallLog{"a"}));
  EXPECT_FALSE(t.IsCompleted());
  driver.Step();
  EXPECT_EQ(calls, (CallLog{"a", "b"}));
  EXPECT_TRUE(t.IsCompleted());

  auto immediate = Twice(4);
  ASSERT_TRUE(immediate.IsCompleted());
  EXPECT_EQ(immediate.Result(), 8);
}

TEST_F(Tasks, AwaitingAFinishedTaskContinuesAtOnce) {
  // The log comes in as a parameter, not as a capture. Captures live in the closure, a temporary
  // that is gone after this statement, while a coroutine's parameters are kept in its frame. The
  // lambdas below that do suspend depend on this.
  auto outer = [](CallLog& log) -> Task<int> {
    co_await engine::Completed();
    int a = co_await engine::FromResult(5);
    int b = co_await Twice(a);
    log.push_back("done");
    co_return b;
  }(calls);
  ASSERT_TRUE(outer.IsCompleted());
  EXPECT_EQ(outer.Result(), 10);
  EXPECT_EQ(calls, (CallLog{"done"}));
}

TEST_F(Tasks, CompletionResumesTheAwaiterInTheSameFrame) {
  auto outer = [](CallLog& log) -> Task<void> {
    // The inner task waits in frames 1 and 2 and returns 3 in frame 2; the outer one must go on in
    // that same frame, not in frame 3.
    int v = co_await AfterFrames(2, 3);
    log.push_back("outer got " + std::to_string(v) + " in frame " + std::to_string(engine::Time::FrameCount()));
  }(calls);
  driver.Step(2);
  EXPECT_TRUE(outer.IsCompleted());
  EXPECT_EQ(calls, (CallLog{"outer got 3 in frame 2"}));
}

TEST_F(Tasks, ExceptionsTravelToTheAwaiter) {
  auto outer = [](CallLog& log) -> Task<void> {
    try {
      co_await FailAfterFrames(1, "inner failed");
    } catch (const std::runtime_error& e) {
      log.push_back(e.what());
    }
    // Outside the try, so this failure ends the outer task. It is thrown without a wait, which is
    // why one step is enough for both failures.
    co_await FailAfterFrames(0, "second");
  }(calls);
  driver.Step();
  EXPECT_EQ(calls, (CallLog{"inner failed"}));
  ASSERT_TRUE(outer.IsFaulted());
  EXPECT_EQ(Message(outer.Error()), "second");
  EXPECT_THROW(outer.Result(), std::runtime_error);
  EXPECT_TRUE(failures.empty());
}

// How a task ends and what its holder does with it; failures nobody observed are reported once.
struct DropCase {
  const char* name;
  int failAfterFrames;  // -1: succeeds after a frame
  // Drop lets the task go out of scope, Forget gives it up explicitly first, and ObserveThenDrop
  // waits for the failure and takes it through Result() before the scope ends.
  enum { Drop, Forget, ObserveThenDrop } holder;
  // How many times the failure must reach the unobserved failure handler.
  int reports;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedTasks : public Tasks, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedTasks, KeepRunningAndReportUnobservedFailuresOnce) {
  const DropCase& c = GetParam();
  auto body = [](int failAfter, CallLog& log) -> Task<void> {
    if (failAfter < 0) {
      co_await NextFrame();
      log.push_back("finished");
      co_return;
    }
    co_await FailAfterFrames(failAfter, "dropped failure");
  };
  {
    // The task lives only in this inner scope, so its coroutine may still be waiting when the task
    // is destroyed. In DroppedThenFails the task is gone before any frame runs, the failure comes
    // in frame 1, and it is still reported once.
    auto t = body(c.failAfterFrames, calls);
    if (c.holder == DropCase::Forget) t.Forget();
    if (c.holder == DropCase::ObserveThenDrop) {
      driver.Step(3);
      EXPECT_THROW(t.Result(), std::runtime_error);
    }
  }
  driver.Step(3);
  // A count of 0 makes an empty vector, so this line also checks that nothing was reported.
  EXPECT_EQ(failures, std::vector<std::string>(c.reports, "dropped failure"));
  if (c.failAfterFrames < 0) {
    EXPECT_EQ(calls, (CallLog{"finished"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DroppedTasks,
                         ::testing::Values(DropCase{"DroppedThenFails", 1, DropCase::Drop, 1},
                                           DropCase{"FailedThenDropped", 0, DropCase::Drop, 1},
                                           DropCase{"ForgottenThenFails", 2, DropCase::Forget, 1},
                                           DropCase{"DroppedAndSucceeds", -1, DropCase::Drop, 0},
                                           DropCase{"ObservedFailureIsNotReported", 1, DropCase::ObserveThenDrop, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tasks, TheDefaultUnobservedFailureHandlerLogs) {
  // Null takes out the fixture's recorder, so the failure goes to the log as an error instead.
  engine::SetUnobservedFailureHandler(nullptr);
  FailAfterFrames(1, "nobody listened").Forget();
  driver.Step(2);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "nobody listened"));
}

// ---------------------------------------------------------------- engine waits

struct WaitCase {
  const char* name;
  // A factory, so that the wait is created inside the running coroutine, after the time scale is
  // set, and not when the case list is built.
  std::function<engine::EngineWait()> wait;
  float timeScale;
  int resumeFrame;  // 0: never (within 20 frames)
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public Tasks, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeInTheFrameTheyAreDue) {
  const WaitCase& c = GetParam();
  driver.SetFrameDelta(0.1f);
  engine::Time::SetTimeScale(c.timeScale);
  // Stays 0 if the wait never ends, which is what a resumeFrame of 0 compares against.
  uint64_t resumedIn = 0;
  auto t = [](const WaitCase& c, uint64_t& resumedIn) -> Task<void> {
    co_await c.wait();
    resumedIn = engine::Time::FrameCount();
  }(c, resumedIn);
  driver.Step(20);
  EXPECT_EQ(resumedIn, static_cast<uint64_t>(c.resumeFrame));
}

// Frames last 0.1 s. A delay of 0.25 s is not over after two frames (0.2 s), so it resumes in the
// third (0.3 s). At half speed each frame adds 0.05 s, which takes five. The 0.3 s case falls due
// right on the third frame, so rounding must not push it to the fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, Waits,
    ::testing::Values(WaitCase{"Delay", [] { return engine::Delay(0.25f); }, 1.0f, 3},
                      WaitCase{"DelayExactlyOnAFrame", [] { return engine::Delay(0.3f); }, 1.0f, 3},
                      WaitCase{"DelayMs", [] { return engine::DelayMs(250); }, 1.0f, 3},
                      WaitCase{"DelayAtHalfSpeed", [] { return engine::Delay(0.25f); }, 0.5f, 5},
                      WaitCase{"DelayFrozenAtTimeScaleZero", [] { return engine::Delay(0.25f); }, 0.0f, 0},
                      WaitCase{"UnscaledDelayIgnoresTimeScale", [] { return engine::Delay(0.25f, true); }, 0.0f, 3},
                      WaitCase{"ZeroDelayIsTheNextFrame", [] { return engine::Delay(0.0f); }, 0.0f, 1},
                      WaitCase{"NextFrame", [] { return engine::NextFrame(); }, 1.0f, 1},
                      WaitCase{"Until", [] { return engine::Until([] { return engine::Time::FrameCount() >= 4; }); },
                               1.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tasks, AWaitStartedInsideTheContinuationPhaseWaitsForTheNextFrame) {
  auto t = [](CallLog& log) -> Task<void> {
    for (int i = 0; i < 3; ++i) {
      // From the second round on, this wait begins while the frame's waits are being resumed. If
      // it were served in the same pass, all three entries would name frame 1.
      co_await NextFrame();
      log.push_back("frame " + std::to_string(engine::Time::FrameCount()));
    }
  }(calls);
  driver.Step(3);
  EXPECT_EQ(calls, (CallLog{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(Tasks, AFailingUntilConditionFailsItsTaskAndSparesTheOthers) {
  auto broken = [](CallLog& log) -> Task<void> {
    co_await engine::Until([]() -> bool { throw std::runtime_error("condition broke"); });
    log.push_back("not reached");
  }(calls);
  // Waits alongside the broken condition: its "b" in the same frame shows that the exception did
  // not cut the frame's other resumes short.
  auto fine = Steps(calls);
  driver.Step();
  ASSERT_TRUE(broken.IsFaulted());
  EXPECT_EQ(Message(broken.Error()), "condition broke");
  EXPECT_TRUE(fine.IsCompleted());
  EXPECT_EQ(calls, (CallLog{"a", "b"}));
}

TEST_F(Tasks, AllOfWaitsForEveryTask) {
  std::vector<Task<void>> voids;
  voids.push_back(Steps(calls));
  voids.push_back(engine::Completed());
  auto allVoid = engine::AllOf(std::move(voids));

  std::vector<Task<int>> ints;
  // The first task ends last, in frame 3, yet its value must come first: results follow the order
  // of the list, not the order of completion.
  ints.push_back(AfterFrames(3, 1));
  ints.push_back(AfterFrames(1, 2));
  ints.push_back(engine::FromResult(3));
  auto allInt = engine::AllOf(std::move(ints));

  driver.Step(2);
  EXPECT_TRUE(allVoid.IsCompleted());
  EXPECT_FALSE(allInt.IsCompleted());
  driver.Step();
  ASSERT_TRUE(allInt.IsCompleted());
  EXPECT_EQ(allInt.Result(), (std::vector<int>{1, 2, 3}));
}

// "First" means first in the list. The task at index 1 fails in frame 1, the one at index 0 in
// frame 2, and the result carries the message of index 0. The other failure counts as observed, so
// it is not reported either.
TEST_F(Tasks, AllOfRethrowsTheFirstFailureOnceAllHaveEnded) {
  std::vector<Task<void>> tasks;
  tasks.push_back(FailAfterFrames(2, "first"));
  tasks.push_back(FailAfterFrames(1, "second"));
  tasks.push_back(Steps(calls));
  auto all = engine::AllOf(std::move(tasks));
  driver.Step();
  EXPECT_FALSE(all.IsCompleted());
  driver.Step();
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_EQ(Message(all.Error()), "first");
  EXPECT_TRUE(failures.empty());
}

// ---------------------------------------------------------------- owners

Task<void> Sleep(float seconds, CallLog& log) {
  co_await engine::Delay(seconds);
  log.push_back("slept");
}

// Offers the same kind of wait with and without an owner. The log belongs to the fixture and
// outlives the component, so coroutines may write to it after the component is gone.
class Waiter : public engine::Component {
 public:
  explicit Waiter(CallLog* log) : log(log) {}
  CallLog* log;
  // The unused Owned parameter is the mark that ties the coroutine to this component, so that
  // destroying the component cancels it.
  Task<void> WaitOnEngine(engine::Owned = {}) {
    co_await engine::Delay(1.0f);
    log->push_back("after engine wait");
  }
  // Only this coroutine is owned. Sleep has no owner, so it runs on and logs "slept" even when the
  // component dies during the wait.
  Task<void> WaitOnTask(engine::Owned = {}) {
    co_await Sleep(0.5f, *log);
    log->push_back("after task wait");
  }
  // Not marked: runs on after the component dies, like any coroutine without an owner.
  Task<void> WaitUnowned() {
    CallLog* out = log;  // this component is gone when the wait ends
    co_await engine::Delay(0.5f);
    out->push_back("unowned member woke");
  }
  Task<void> member;
};

Task<void> SleepWith(Waiter& waiter, float seconds) {
  // Copied before the wait, because the waiter may be destroyed by the time the coroutine resumes.
  CallLog* out = waiter.log;
  co_await engine::Delay(seconds);
  out->push_back("free function woke");
}

struct OwnerCase {
  const char* name;
  // Picks WaitOnTask over WaitOnEngine.
  bool awaitTask;
  bool destroyNow;
  // True if the test holds the task and can look at its end; otherwise the task sits in the
  // component and dies with it.
  bool keepTask;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class Owners : public Tasks, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(Owners, AMemberCoroutineEndsCanceledWhenItsComponentIsDestroyed) {
  const OwnerCase& c = GetParam();
  Waiter& w = Make("W").AddComponent<Waiter>(&calls);
  Task<void> kept;
  Task<void> t = c.awaitTask ? w.WaitOnTask() : w.WaitOnEngine();
  if (c.keepTask) kept = std::move(t);
  else w.member = std::move(t);  // freed with the component
  driver.Step();
  if (c.destroyNow) engine::DestroyNow(w.Object());
  else engine::Destroy(w.Object());
  driver.Step(90);
  // Cancellation does not count as an unobserved failure, even when the task was freed with nobody
  // looking at it.
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, ""));
  if (c.keepTask) {
    ASSERT_TRUE(kept.IsCompleted());
    EXPECT_THROW(kept.Result(), TaskCanceled);
  }
  EXPECT_EQ(calls, c.awaitTask ? CallLog{"slept"} : CallLog{}) << "the member never resumed past its wait";
}

INSTANTIATE_TEST_SUITE_P(Cases, Owners,
                         ::testing::Values(OwnerCase{"EngineWaitDestroyNow", false, true, true},
                                           OwnerCase{"EngineWaitDeferredDestroy", false, false, true},
                                           OwnerCase{"EngineWaitTaskFreedWithTheComponent", false, true, false},
                                           OwnerCase{"AwaitedTaskDestroyNow", true, true, true},
                                           OwnerCase{"AwaitedTaskFreedWithTheComponent", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tasks, OnlyAMarkedCoroutineIsOwnedNotOneThatTakesAComponent) {
  Waiter& w = Make("W").AddComponent<Waiter>(&calls);
  // Both waits start in the same frame with the same length, so they wake in the order they were
  // started.
  SleepWith(w, 0.5f).Forget();
  w.WaitUnowned().Forget();
  driver.Step();
  engine::DestroyNow(w.Object());
  driver.Step(40);
  EXPECT_EQ(calls, (CallLog{"free function woke", "unowned member woke"}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(Tasks, AFreeFunctionCoroutineHasNoOwner) {
  SceneObject& o = Make("Starter");
  // Started from a component's callback, but that alone gives the coroutine no owner, so it
  // outlives the object.
  Rec(o, "starter").onFirstFrame = [this](engine_test::Recorder&) { Sleep(0.5f, calls).Forget(); };
  driver.Step();
  engine::DestroyNow(o);
  driver.Step(40);
  EXPECT_EQ(calls.back(), "slept");
  EXPECT_TRUE(failures.empty());
}

// A local whose destructor counts the coroutine frames that were freed.
struct FrameCounter {
  int* freed;
  ~FrameCounter() { ++*freed; }
};

// Seven counted frames: four from the wait lambda, two from the chain and one from the routine.
// The waiter's own task and the delayed call carry no counter; they are there to show that
// teardown neither reports a failure nor runs the callback.
TEST_F(Tasks, EngineTeardownFreesEveryPendingCoroutine) {
  int freed = 0;
  Task<void> outlivesTheEngine;
  {
    engine::Engine inner;  // current until it goes
    auto wait = [](int* freed, engine::EngineWait (*make)()) -> Task<void> {
      FrameCounter c{freed};
      co_await make();
    };
    wait(&freed, [] { return engine::Delay(100.0f); }).Forget();
    wait(&freed, [] { return engine::Delay(100.0f, true); }).Forget();
    wait(&freed, [] { return engine::Until([] { return false; }); }).Forget();
    // Declared outside the scope, so this task is still held when its engine goes; it must then
    // read as completed, not as waiting forever.
    outlivesTheEngine = wait(&freed, [] { return engine::NextFrame(); });
    [](int* freed) -> Task<void> {  // a chain: outer awaits inner
      FrameCounter c{freed};
      co_await [](int* freed) -> Task<void> {
        FrameCounter c{freed};
        co_await engine::Delay(100.0f);
      }(freed);
    }(&freed).Forget();
    Waiter& w = engine::SceneObject::Create("W").AddComponent<Waiter>(&calls);
    w.member = w.WaitOnEngine();
    // The loop has no end, so only teardown can free it. No frame is stepped here, so the count
    // also relies on StartRoutine entering the body at once: the counter exists only from there.
    w.StartRoutine([](int* freed) -> engine::Routine {
      FrameCounter c{freed};
      for (;;) co_await engine::WaitForFrame{};
    }(&freed));
    w.CallAfter(100.0f, [&calls = calls] { calls.push_back("called after teardown"); });
  }
  EXPECT_EQ(freed, 7);
  EXPECT_TRUE(outlivesTheEngine.IsCompleted());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(calls.empty());
}

}  // namespace
