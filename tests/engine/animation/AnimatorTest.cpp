/*
 * Steps the engine with a fixed frame delta and compares the frame counts at which animation
 * events arrive, and the state names between frames, with expected values. Handlers are registered
 * by receiver type and operation name before the tests run; helpers then build a controller and
 * give it to an Animator on an object that also carries a probe. A driver step advances the
 * Animator, which calls the probe, which writes into a vector owned by the test, so that vector
 * must outlive the probe's last call. The last test runs without an engine and checks that a
 * controller rejects faulty input while it is being built.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"

namespace {

using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::SceneObject;
using engine_test::EngineTest;

// Records the frame of every event it receives.
class EventProbe : public engine::Component {
 public:
  // The vector is borrowed and must outlive the calls. Null is allowed, for tests that use just
  // onStep or don't look at events.
  explicit EventProbe(std::vector<uint64_t>* frames = nullptr) : frames(frames) {}
  // The frame is recorded before onStep runs, so a handler that destroys this object still leaves
  // its own call in the list.
  void OnStep() {
    if (frames) frames->push_back(engine::Time::FrameCount());
    if (onStep) onStep();
  }
  // Public so that a test can point a cloned probe, which starts with the template's pointer, at a
  // vector of its own.
  std::vector<uint64_t>* frames;
  std::function<void()> onStep;
};

// A second receiver type with an operation of the same name.
class OtherProbe : public engine::Component {
 public:
  explicit OtherProbe(std::vector<std::string>* log) : log(log) {}
  void OnStep() { log->push_back("other"); }
  std::vector<std::string>* log;
};

// Runs during static initialisation. The && stops at the first failure, so false means at least
// one operation is not registered; tests check it because missing handlers would otherwise look
// like timing errors.
const bool kRegistered = engine::RegisterAnimationEvent<EventProbe>("OnStep", &EventProbe::OnStep) &&
                         engine::RegisterAnimationEvent<OtherProbe>("OnStep", &OtherProbe::OnStep);

// The single state is also the starting one, as no default is set. Lengths and event times are in
// seconds of scaled time.
std::shared_ptr<AnimatorController> OneState(float length, bool loop, std::vector<AnimationEvent> events) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState({"Clip", length, loop, std::move(events)});
  return c;
}

// ---------------------------------------------------------------- event timing

struct TimingCase {
  const char* name;
  float frameDelta;
  float length;
  bool loop;
  // Seconds from the start of the state, not a fraction of its length, and not necessarily in
  // ascending order.
  std::vector<float> eventTimes;
  int frames;
  // The first step is frame 1. A frame appears once per call, so {1, 1} means two calls in the
  // first frame.
  std::vector<uint64_t> expectedFrames;  // frame counts at which the probe was called
};

// Found by GoogleTest through argument-dependent lookup; it prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEventTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

// An event belongs to the first frame whose state time has reached it: at 0.1 s per frame, 0.35 s
// lies between frames 3 and 4 and fires in 4. Rounding in the summed deltas must not push an event
// that falls exactly on a frame, such as 0.3 s on frame 3, into the next one.
TEST_P(AnimatorEventTiming, FiresInTheFirstFrameThatReachesItsTimeOncePerPass) {
  ASSERT_TRUE(kRegistered);
  const auto& c = GetParam();
  std::vector<AnimationEvent> events;
  for (float t : c.eventTimes) events.push_back({t, "OnStep"});
  std::vector<uint64_t> fired;
  SceneObject& o = Make("Animated");
  o.AddComponent<EventProbe>(&fired);
  o.AddComponent<Animator>(OneState(c.length, c.loop, events));
  driver.SetFrameDelta(c.frameDelta);
  driver.Step(c.frames);
  EXPECT_EQ(fired, c.expectedFrames);
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

// Several cases run well past the last expected call to catch repeats: the one-shot state ends in
// frame 10 but is stepped to 30. In the last case frame 1 covers 0 to 0.25 s of a 0.1 s loop,
// which passes the event at 0.05, 0.15 and 0.25; frame 2 passes it at 0.35 and 0.45.
const std::vector<TimingCase> kTimingCases = {
    {"AtZeroInTheFirstFrame", 0.1f, 1.0f, false, {0.0f}, 5, {1}},
    {"MidStateNotEarly", 0.1f, 1.0f, false, {0.3f}, 20, {3}},
    {"BetweenFramesFiresInTheLaterOne", 0.1f, 1.0f, false, {0.35f}, 20, {4}},
    {"AtTheEndOfAOneShotStateOnce", 0.1f, 1.0f, false, {1.0f}, 30, {10}},
    {"SixtiethsReachHalfASecondAtFrame30", 1.0f / 60.0f, 2.0f, false, {0.5f}, 90, {30}},
    {"OncePerLoop", 0.1f, 0.5f, true, {0.2f}, 20, {2, 7, 12, 17}},
    {"AtTheLoopEndEveryPass", 0.125f, 0.5f, true, {0.5f}, 12, {4, 8, 12}},
    {"TwoEventsInOneFrame", 0.25f, 1.0f, false, {0.2f, 0.05f}, 3, {1, 1}},
    {"AFrameLongerThanTheLoopFiresEveryPassItCovers", 0.25f, 0.1f, true, {0.05f}, 2, {1, 1, 1, 2, 2}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorEventTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AnimatorTest : public EngineTest {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
  // used in a constructor.
  AnimatorTest() {
    EXPECT_TRUE(kRegistered);
    driver.SetFrameDelta(0.1f);
  }

  // Idle (loop) -Hit-> Hit (0.5 s) -exit-> Idle; any state -Dead-> Death (1 s, event at its end);
  // Idle -Running-> Run -!Running-> Idle.
  static std::shared_ptr<AnimatorController> EnemyController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Hit").AddTrigger("Dead").AddBool("Running");
    // Added first and so the starting state; the order of the AddState calls matters here.
    c->AddState({"Idle", 1.0f, true, {}});
    c->AddState({"Hit", 0.5f, false, {}});
    // The event sits exactly at the state's length, the latest time a state accepts. The typed
    // name limits it to EventProbe.
    c->AddState({"Death", 1.0f, false, {{1.0f, "EventProbe.OnStep"}}});
    c->AddState({"Run", 0.4f, true, {}});
    c->AddTransition({"Idle", "Hit", {AnimatorCondition::Trigger("Hit")}});
    // The exit time is a fraction of the state's length, so 1.0 means one full pass of 0.5 s. With
    // no condition given, the exit time is what makes this transition valid.
    c->AddTransition({.from = "Hit", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f});
    c->AddTransition({AnimatorController::kAnyState, "Death", {AnimatorCondition::Trigger("Dead")}});
    c->AddTransition({"Idle", "Run", {AnimatorCondition::IsTrue("Running")}});
    c->AddTransition({"Run", "Idle", {AnimatorCondition::IsFalse("Running")}});
    return c;
  }

  // The probe is there even when no vector is passed, since Death's event would log an error
  // without a receiver.
  Animator& MakeEnemy(std::vector<uint64_t>* fired = nullptr) {
    SceneObject& o = Make("Enemy");
    o.AddComponent<EventProbe>(fired);
    return o.AddComponent<Animator>(EnemyController());
  }
};

// State time must stand still during both pauses instead of catching up afterwards. Frames 1 and 2
// reach 0.2 s, 3 to 12 are inactive, 13 reaches 0.3 s, 14 to 23 are disabled, then 24 and 25 reach
// 0.4 and 0.5 s, so the event fires in frame 25.
TEST_F(AnimatorTest, EventsWaitWhileTheObjectIsInactiveOrTheAnimatorDisabled) {
  std::vector<uint64_t> fired;
  SceneObject& o = Make("Animated");
  o.AddComponent<EventProbe>(&fired);
  auto& animator = o.AddComponent<Animator>(OneState(1.0f, false, {{0.5f, "OnStep"}}));
  driver.Step(2);  // 0.2 s in
  o.SetActive(false);
  driver.Step(10);
  EXPECT_TRUE(fired.empty());
  EXPECT_NEAR(animator.StateTime(), 0.2, 1e-6);
  o.SetActive(true);
  driver.Step(1);
  animator.SetEnabled(false);
  driver.Step(10);
  animator.SetEnabled(true);
  driver.Step(2);
  EXPECT_EQ(fired, (std::vector<uint64_t>{25}));
}

// Ten frames at scale 0 add nothing. At scale 0.5 a 0.1 s frame adds 0.05 s, so 0.3 s is reached
// six frames later, in frame 16.
TEST_F(AnimatorTest, AdvancesInScaledTime) {
  std::vector<uint64_t> fired;
  SceneObject& o = Make("Animated");
  o.AddComponent<EventProbe>(&fired);
  auto& animator = o.AddComponent<Animator>(OneState(1.0f, false, {{0.3f, "OnStep"}}));
  engine::Time::SetTimeScale(0.0f);
  driver.Step(10);
  EXPECT_EQ(animator.StateTime(), 0.0);
  engine::Time::SetTimeScale(0.5f);
  driver.Step(6);
  EXPECT_EQ(fired, (std::vector<uint64_t>{16}));
  EXPECT_NEAR(animator.NormalizedTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnTheNextFrameAndIsConsumed) {
  Animator& animator = MakeEnemy();
  driver.Step(3);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetTrigger("Hit");
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  driver.Step(1);
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));
  // The transition is taken before time advances, so the frame that enters a state already counts
  // towards it.
  EXPECT_NEAR(animator.StateTime(), 0.1, 1e-6);
  // Five frames fill the 0.5 s state; the exit transition runs on the frame after.
  driver.Step(4);
  EXPECT_EQ(animator.CurrentStateName(), "Hit");
  EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 1e-5f);
  driver.Step(1);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// Consuming belongs to taking a transition, not to the passing of a frame. A trigger set in a
// state that cannot use it stays pending until some transition takes it or it is reset.
TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSetUntilReset) {
  Animator& animator = MakeEnemy();
  animator.SetTrigger("Dead");
  driver.Step(1);
  ASSERT_EQ(animator.CurrentStateName(), "Death");
  animator.SetTrigger("Hit");  // Death has no transition on it
  driver.Step(3);
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  animator.ResetTrigger("Hit");
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));
}

// Frame 3 enters Death with 0.1 s on the clock, so 1.0 s is reached in frame 12. The second
// trigger comes after frame 7; if any-state transitions could re-enter the current state, Death
// would restart in frame 8 and its event would move to frame 17.
TEST_F(AnimatorTest, DeathFromAnyStateRunsOnceAndCallsItsEventAtTheEnd) {
  std::vector<uint64_t> fired;
  Animator& animator = MakeEnemy(&fired);
  animator.SetTrigger("Hit");
  driver.Step(2);
  ASSERT_EQ(animator.CurrentStateName(), "Hit");
  animator.SetTrigger("Dead");
  driver.Step(1);  // frame 3: enters Death
  EXPECT_EQ(animator.CurrentStateName(), "Death");
  driver.Step(4);
  animator.SetTrigger("Dead");  // a second death does not restart the state
  driver.Step(20);
  EXPECT_EQ(fired, (std::vector<uint64_t>{12}));
  EXPECT_EQ(animator.CurrentStateName(), "Death");
}

struct BoolCase {
  const char* name;
  std::vector<bool> values;  // set one per frame
  // Must have as many entries as values, because the two lists are compared in full.
  std::vector<std::string> states;  // state after each frame
};

void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.name; }

class AnimatorBools : public AnimatorTest, public ::testing::WithParamInterface<BoolCase> {};

// The bool is set between frames and the state read after the next one, so a change of value has
// to show within a single frame.
TEST_P(AnimatorBools, ConditionsFollowTheBool) {
  Animator& animator = MakeEnemy();
  std::vector<std::string> states;
  for (bool v : GetParam().values) {
    animator.SetBool("Running", v);
    EXPECT_EQ(animator.GetBool("Running"), v);
    driver.Step(1);
    states.push_back(animator.CurrentStateName());
  }
  EXPECT_EQ(states, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorBools,
                         ::testing::Values(BoolCase{"TrueStartsRunning", {true, true}, {"Run", "Run"}},
                                           BoolCase{"FalseStaysIdle", {false, false}, {"Idle", "Idle"}},
                                           BoolCase{"BackToFalseStops", {true, false, false}, {"Run", "Idle", "Idle"}},
                                           BoolCase{"BoolsPersistWithoutBeingConsumed",
                                                    {true, false, true},
                                                    {"Run", "Idle", "Run"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain name calls receivers in the order their components were added, so OtherProbe is added
// first on purpose: "other" must come before "probe".
TEST_F(AnimatorTest, TypedEventsReachOnlyTheirTypeAndPlainOnesEveryReceiverInComponentOrder) {
  struct Case {
    std::string operation;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"OnStep", {"other", "probe"}}, Case{"EventProbe.OnStep", {"probe"}},
                        Case{"OtherProbe.OnStep", {"other"}}}) {
    std::vector<std::string> calls;
    SceneObject& o = Make("Animated");
    o.AddComponent<OtherProbe>(&calls);
    o.AddComponent<EventProbe>().onStep = [&calls] { calls.push_back("probe"); };
    o.AddComponent<Animator>(OneState(1.0f, false, {{0.0f, c.operation}}));
    driver.Step(1);
    EXPECT_EQ(calls, c.expected) << c.operation;
    // The probes refer to calls, which ends with this iteration, so the object has to go before
    // the next one is stepped.
    engine::DestroyNow(o);
  }
}

TEST_F(AnimatorTest, AnEventWithoutReceiverLogsAnError) {
  SceneObject& o = Make("Lonely");
  o.AddComponent<Animator>(OneState(1.0f, false, {{0.0f, "NobodyListens"}}));
  driver.Step(1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "NobodyListens"));
}

// The template is not part of the running scene, so its own probe must stay silent. The copy, at
// 0.1 s per frame in a 0.5 s loop, passes 0.2 s in frame 2 and 0.7 s in frame 7. The controller
// itself is shared between template and copy, while the playing state is not.
TEST_F(AnimatorTest, AClonedTemplateCallsItsOwnComponents) {
  std::vector<uint64_t> templateFrames;
  std::vector<uint64_t> copyFrames;
  auto tpl = engine::ObjectTemplate::Build([&] {
    auto root = std::make_unique<SceneObject>("Enemy");
    root->AddComponent<EventProbe>(&templateFrames);
    root->AddComponent<Animator>(OneState(0.5f, true, {{0.2f, "EventProbe.OnStep"}}));
    return root;
  });
  SceneObject& copy = eng.Instantiate(*tpl);
  // The cloned probe would otherwise write into the template's vector and hide which of the two
  // was called.
  copy.GetComponent<EventProbe>()->frames = &copyFrames;
  driver.Step(8);
  EXPECT_TRUE(templateFrames.empty());
  EXPECT_EQ(copyFrames, (std::vector<uint64_t>{2, 7}));
  EXPECT_EQ(copy.GetComponent<Animator>()->Controller(), tpl->GetComponent<Animator>()->Controller());
}

// After a handler has destroyed the object, the Animator must not go on to the event at 0.1 s,
// although the same frame has reached it.
TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectStopsTheRestOfTheFrame) {
  std::vector<uint64_t> fired;
  SceneObject& o = Make("Doomed");
  auto& probe = o.AddComponent<EventProbe>(&fired);
  probe.onStep = [&o] { engine::DestroyNow(o); };
  o.AddComponent<Animator>(OneState(1.0f, false, {{0.05f, "OnStep"}, {0.1f, "OnStep"}}));
  driver.Step(3);  // the first frame covers both events
  EXPECT_EQ(fired, (std::vector<uint64_t>{1}));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
  Animator& animator = MakeEnemy();
  animator.SetTrigger("Running");  // a bool, not a trigger
  animator.SetBool("Jump", true);
  EXPECT_FALSE(animator.GetBool("Jump"));
  EXPECT_FALSE(animator.GetBool("Running"));
  // One warning each from SetTrigger on a bool, SetBool on an unknown name and GetBool on that
  // same name. Reading "Running" is valid and adds none.
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 3u);
}

// Mistakes are reported by the authoring call itself, as std::invalid_argument, rather than later
// when an Animator plays the controller.
TEST(AnimatorControllerTest, RejectsAuthoringMistakes) {
  struct Case {
    const char* name;
    std::function<void(AnimatorController&)> author;
  };
  const std::vector<Case> cases = {
      {"DuplicateState", [](auto& c) { c.AddState({"Idle", 1.0f}); }},
      {"ZeroLength", [](auto& c) { c.AddState({"Flash", 0.0f}); }},
      {"EventPastTheEnd", [](auto& c) { c.AddState({"Short", 0.5f, false, {{0.6f, "OnStep"}}}); }},
      {"UnknownTarget", [](auto& c) { c.AddTransition({"Idle", "Nowhere", {AnimatorCondition::Trigger("Hit")}}); }},
      {"UnknownParameter", [](auto& c) { c.AddTransition({"Idle", "Idle", {AnimatorCondition::Trigger("Jump")}}); }},
      {"BoolUsedAsTrigger", [](auto& c) { c.AddTransition({"Idle", "Idle", {AnimatorCondition::Trigger("On")}}); }},
      {"NoConditionNoExitTime", [](auto& c) { c.AddTransition({"Idle", "Idle", {}}); }},
      {"DuplicateParameter", [](auto& c) { c.AddTrigger("Hit"); }},
      {"UnknownDefault", [](auto& c) { c.SetDefaultState("Nowhere"); }},
  };
  for (auto& tc : cases) {
    // A fresh valid controller per case, with trigger "Hit", bool "On" and state "Idle", so that
    // what throws is the one mistake the case adds. "DuplicateState" and "DuplicateParameter"
    // depend on these exact names.
    AnimatorController c;
    c.AddTrigger("Hit").AddBool("On");
    c.AddState({"Idle", 1.0f, true});
    EXPECT_THROW(tc.author(c), std::invalid_argument) << tc.name;
  }
}

}  // namespace
