/*
 * Plays tweens on a real engine in frames of 0.1 s and compares what they write, the order of
 * their callbacks and what their handles report. Most tests build a linear tween of the fixture's
 * `value` with Value(), let Record() or Mark() write to the shared `calls` log, advance with
 * Step() and then check value, log and handle. Loop shapes and ways to end a tween are tables, run
 * through one parameterized body per table. A tween made between two frames gets a full frame of
 * time at the next Step, so without delay or scaling it has played n x 0.1 s after n frames.
 */
#include "tests/engine/tween/TweenTestSupport.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;
using engine_test::CallLog;
using tween_test::TweenTest;

// ---------------------------------------------------------------- loops

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Frame numbers count from the creation of the tween, not from the previous sample, and must
  // rise, because the test steps by their differences.
  std::vector<std::pair<int, float>> samples;  // after frame n of 0.1 s: value
  int stepCompletes;                           // after the last sample
  bool activeAtEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoopCase. Failure messages then show the case name instead of a dump of bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopShapes : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopShapes, PlayEachLoopAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  int steps = 0;
  TweenHandle h = Value(1.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
  int frame = 0;
  for (auto [at, expected] : c.samples) {
    // Advances by the distance from the last sample: frames 5, 10 and 12 become steps of 5, 5 and
    // 2.
    Step(at - frame);
    frame = at;
    EXPECT_NEAR(value, expected, 1e-4f) << "after frame " << at;
  }
  EXPECT_EQ(steps, c.stepCompletes);
  EXPECT_EQ(h.IsActive(), c.activeAtEnd);
  // Complete is the opposite of active here because nothing kills the tween. A tween killed early
  // is neither.
  EXPECT_EQ(h.IsComplete(), !c.activeAtEnd);
}

// A loop lasts 10 frames. Restart begins again at 0, so frame 15 gives 0.5. Yoyo plays every
// second loop backwards: frame 13 is 1 - 0.3 = 0.7, and an even count ends at 0. Incremental adds
// the range of 1 per finished loop: frame 25 is 2 + 0.5. Frame 2005 of the endless yoyo is 200
// finished loops plus 5 frames of a forward one, hence 0.5 and 200 step callbacks.
INSTANTIATE_TEST_SUITE_P(
    Tweens, LoopShapes,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {{5, 0.5f}, {10, 1.0f}, {12, 1.0f}}, 1, false},
        LoopCase{
            "Restart3", 3, LoopType::Restart, {{5, 0.5f}, {9, 0.9f}, {15, 0.5f}, {25, 0.5f}, {30, 1.0f}}, 3, false},
        LoopCase{"Yoyo3",
                 3,
                 LoopType::Yoyo,
                 {{5, 0.5f}, {10, 1.0f}, {15, 0.5f}, {20, 0.0f}, {25, 0.5f}, {30, 1.0f}},
                 3,
                 false},
        LoopCase{"Yoyo2EndsAtTheStart", 2, LoopType::Yoyo, {{10, 1.0f}, {13, 0.7f}, {20, 0.0f}}, 2, false},
        LoopCase{"Incremental3",
                 3,
                 LoopType::Incremental,
                 {{5, 0.5f}, {10, 1.0f}, {15, 1.5f}, {25, 2.5f}, {30, 3.0f}, {35, 3.0f}},
                 3,
                 false},
        LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {{5, 0.5f}, {15, 0.5f}, {20, 0.0f}, {2005, 0.5f}}, 200, true},
        LoopCase{"EndlessRestart", -1, LoopType::Restart, {{5, 0.5f}, {1003, 0.3f}}, 100, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Two loops of 0.5 s fill exactly 10 frames. The last loop raises its step callback like the
// first, before complete, and kill comes last even though nobody called Kill().
TEST_F(TweenTest, CallbacksRunInOrderAndTheTweenEndsAfterItsLastLoop) {
  int updates = 0;
  TweenHandle h = Value(1.0f, 0.5f).SetLoops(2).OnUpdate([&] { ++updates; });
  Record(h, "t");
  Step(10);
  EXPECT_EQ(calls, (CallLog{"t.start", "t.step", "t.step", "t.complete", "t.kill"}));
  EXPECT_EQ(updates, 10);
  EXPECT_FALSE(h.IsActive());
  // Frames after the end must add no updates, so the count stays at 10.
  Step(3);
  EXPECT_EQ(updates, 10);
}

// Calls Tween::To directly because Value() sets a linear ease, which would hide the default.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween::To(
      obj, [this] { return value; }, [this](float v) { value = v; }, 4.0f, 1.0f);
  Step(5);
  EXPECT_NEAR(value, 3.0f, 1e-4f);  // 4 x (1 - 0.5^2)
}

// ---------------------------------------------------------------- start, delay, relative

TEST_F(TweenTest, DelayEndsWithTheStartCallbackAndTheStartValueIsTakenThen) {
  TweenHandle h = Value(10.0f, 1.0f).SetDelay(0.5f).OnStart([this] { Mark("start@" + std::to_string(value)); });
  Step(3);
  EXPECT_EQ(value, 0.0f);  // nothing written while waiting
  // Changed during the delay to tell when the start value is read. Taken at the end of the delay
  // it is 5, so halfway gives 5 + 0.5 x 5 = 7.5; taken at creation it would be 0 and halfway would
  // give 5.
  value = 5.0f;
  Step(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(value, 5.0f);
  // A tween waiting out its delay counts as playing.
  EXPECT_TRUE(h.IsPlaying());
  Step(1);  // the delay ends here
  EXPECT_EQ(calls, (CallLog{"start@5.000000"}));
  Step(5);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  Step(5);
  EXPECT_NEAR(value, 10.0f, 1e-4f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStartValue) {
  tf.SetLocalPosition({3.0f, 1.0f, 0.0f});
  // The delay takes 2 frames and the move 5. The object is moved to x = 4 after the first frame,
  // so the end is 4 + 2 = 6; an offset from the x at creation would end at 5.
  Tween::LocalMoveX(tf, 2.0f, 0.5f).SetRelative().SetDelay(0.2f).SetEase(Ease::Linear);
  Step(1);
  tf.SetLocalPosition({4.0f, 1.0f, 0.0f});  // moved before the tween starts
  // One frame of delay and 5 of movement are left, and the spare frames show that the end value
  // holds.
  Step(10);
  EXPECT_NEAR(tf.LocalPosition().x, 6.0f, 1e-4f);
  EXPECT_EQ(tf.LocalPosition().y, 1.0f);
}

// The first tween lasts one frame, so its complete callback creates the second one in the middle
// of an update. If the runner advanced new tweens in that same update, `second` would already be
// 0.1 after the first Step.
TEST_F(TweenTest, TweensMadeByCallbacksTakeTheirFirstStepNextFrame) {
  float second = 0.0f;
  Value(1.0f, 0.1f).OnComplete([&] {
    Tween::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  Step(1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(second, 0.0f);
  Step(1);
  EXPECT_NEAR(second, 0.1f, 1e-4f);
}

// ---------------------------------------------------------------- time

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  float real = 0.0f;
  Value(1.0f, 1.0f);
  // SetUpdate(true) puts this tween on unscaled time, so it gains 0.1 in each of the 7 frames
  // whatever the scale: 0.2, then 0.5, then 0.7.
  Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Step(2);
  engine::Time::SetTimeScale(0.0f);
  Step(3);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  // At half scale a frame is worth 0.05 s to the scaled tween, so two frames take it from 0.2 to
  // 0.3.
  engine::Time::SetTimeScale(0.5f);
  Step(2);
  EXPECT_NEAR(value, 0.3f, 1e-4f);
  EXPECT_NEAR(real, 0.7f, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroAlsoHoldsADelayAndAZeroDuration) {
  engine::Time::SetTimeScale(0.0f);
  bool started = false;
  // A tween without duration needs no time to finish, yet it must not start while scaled time
  // stands still. It starts and ends in the first frame after the scale is back at 1.
  TweenHandle h = Value(1.0f, 0.0f).OnStart([&] { started = true; });
  Step(5);
  EXPECT_FALSE(started);
  EXPECT_TRUE(h.IsActive());
  engine::Time::SetTimeScale(1.0f);
  Step(1);
  EXPECT_TRUE(started);
  EXPECT_EQ(value, 1.0f);
}

// ---------------------------------------------------------------- zero duration

TEST_F(TweenTest, ZeroDurationCompletesInTheNextUpdate) {
  TweenHandle h = Value(5.0f, 0.0f);
  Record(h, "t");
  // Creating the tween writes nothing, even with no duration; the write and the callbacks wait for
  // the next update.
  EXPECT_EQ(value, 0.0f);
  Step(1);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(calls, (CallLog{"t.start", "t.step", "t.complete", "t.kill"}));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ZeroDurationYoyoWithAnEvenLoopCountEndsAtTheStart) {
  value = 2.0f;
  // The four loops run within one update, 2 to 5, back to 2, to 5 and back to 2, so the value ends
  // where it began.
  Value(5.0f, 0.0f).SetLoops(4, LoopType::Yoyo);
  Step(1);
  EXPECT_EQ(value, 2.0f);
}

// With no duration, endless loops could be played forever inside one update. The runner plays one
// per frame instead, so 3 frames give 3 step callbacks and the tween stays active.
TEST_F(TweenTest, ZeroDurationEndlessLoopsStepOncePerFrameAndNeverHang) {
  int steps = 0;
  TweenHandle h = Value(5.0f, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  Step(3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(value, 5.0f);
  EXPECT_TRUE(h.IsActive());
  h.Kill(true);  // no end to jump to: only killed
  EXPECT_FALSE(h.IsActive());
  // Ended by a kill, not by reaching an end, so the handle does not report it as complete.
  EXPECT_FALSE(h.IsComplete());
}

// ---------------------------------------------------------------- kill

struct KillCase {
  const char* name;
  int loops;
  // Receives the fixture as well as the handle, so a case can act on the target object or step
  // frames itself.
  std::function<void(TweenTest&, TweenHandle&)> act;  // after 5 of 10 frames
  float valueAfter;                                   // 5 frames later
  CallLog callsAfter;                                 // after the start callback
};

// Shows the case name in test output; the struct holds a std::function, which has no readable
// form.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class Kills : public TweenTest, public ::testing::WithParamInterface<KillCase> {};
using KillTest = TweenTest;

TEST_P(Kills, EndTheTweenAsTold) {
  const KillCase& c = GetParam();
  TweenHandle h = Value(1.0f, 1.0f).SetLoops(c.loops);
  Record(h, "t");
  Step(5);
  // Drops the start callback recorded during the first 5 frames, leaving what the action causes.
  calls.clear();
  c.act(*this, h);
  // The further frames show that a killed tween writes nothing more: a plain Kill() at 0.5 must
  // still read 0.5 here.
  Step(5);
  EXPECT_FALSE(h.IsActive());
  EXPECT_NEAR(value, c.valueAfter, 1e-4f);
  EXPECT_EQ(calls, c.callsAfter);
}

// Kill(true) jumps to the end value and raises step, complete and kill. With two loops it still
// raises one step, not one per remaining loop. An endless tween has no end, so it keeps 0.5 and
// reports just the kill. When the target is destroyed, no callback runs, not even kill.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Kills,
    ::testing::Values(
        KillCase{"Kill", 1, [](TweenTest&, TweenHandle& h) { h.Kill(); }, 0.5f, {"t.kill"}},
        KillCase{"KillCompleting",
                 1,
                 [](TweenTest&, TweenHandle& h) { h.Kill(true); },
                 1.0f,
                 {"t.step", "t.complete", "t.kill"}},
        KillCase{"KillCompletingSkipsTheRemainingLoops",
                 2,
                 [](TweenTest&, TweenHandle& h) { h.Kill(true); },
                 1.0f,
                 {"t.step", "t.complete", "t.kill"}},
        KillCase{"KillCompletingEndless", -1, [](TweenTest&, TweenHandle& h) { h.Kill(true); }, 0.5f, {"t.kill"}},
        KillCase{
            "KillByTarget", 1, [](TweenTest& t, TweenHandle&) { EXPECT_EQ(Tween::Kill(t.obj), 1); }, 0.5f, {"t.kill"}},
        KillCase{"TargetDestroyedNow", 1, [](TweenTest& t, TweenHandle&) { engine::DestroyNow(t.obj); }, 0.5f, {}},
        KillCase{"TargetDestroyedAtTheEndOfTheFrame",
                 1,
                 [](TweenTest& t, TweenHandle&) {
                   // Destroy() takes effect at the end of the frame, so the tween plays a sixth
                   // frame, 0.5 + 0.1 = 0.6, before it ends.
                   engine::Destroy(t.obj);
                   t.Step(1);  // still there during this frame's tweens
                 },
                 0.6f,
                 {}}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(KillTest, KillByTargetMatchesIdsAndLeavesOtherTargetsAlone) {
  engine::SceneObject& other = Make("Other");
  engine::SceneObject& owner = Make("Owner");
  // SetId adds a second key beside the target: this tween can be found through `tf` and also
  // through `owner`.
  TweenHandle mine = Tween::LocalMoveX(tf, 1.0f, 1.0f).SetId(owner);
  TweenHandle theirs = Tween::LocalMoveX(other.GetTransform(), 1.0f, 1.0f);
  // Kill by target returns how many tweens it ended. `mine` moves another transform and must
  // survive.
  EXPECT_EQ(Tween::Kill(other.GetTransform()), 1);
  EXPECT_FALSE(theirs.IsActive());
  EXPECT_TRUE(mine.IsActive());
  EXPECT_EQ(Tween::Kill(owner), 1);
  EXPECT_FALSE(mine.IsActive());
  // `mine` has already been ended through its id, so its target finds nothing more to kill.
  EXPECT_EQ(Tween::Kill(tf), 0);
  // An id is only a key: it does not tie the tween's life to it.
  TweenHandle keyed = Value(1.0f, 1.0f).SetId(other);
  // `keyed` writes for `obj`, and `other` is merely its id, so destroying `other` must leave it
  // running.
  engine::DestroyNow(other);
  Step(2);
  EXPECT_TRUE(keyed.IsActive());
}

// Everything made for an object, its transform or one of its components; not its children's.
TEST_F(KillTest, KillByAnObjectReachesItsTransformAndComponents) {
  CallLog lifecycle;
  auto& part = obj.AddComponent<engine_test::Recorder>("Part", &lifecycle);
  engine::SceneObject& child = Make("Child", &obj);
  float a = 0.0f, b = 0.0f;
  // One tween for each way of belonging to the object: its transform, the object itself, a
  // component passed to To(), and a component given later with SetTarget().
  std::vector<TweenHandle> reached = {
      Tween::LocalMoveX(tf, 1.0f, 1.0f), Value(1.0f, 1.0f),
      Tween::To(part, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f),
      Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetTarget(part)};
  Sequence nesting = Tween::NewSequence().Append(Tween::Scale(tf, 2.0f, 1.0f));
  TweenHandle childs = Tween::LocalMoveX(child.GetTransform(), 1.0f, 1.0f);
  Step(1);
  // Five are the four tweens in `reached` plus the sequence. The sequence counts once, and its
  // nested scale is not counted apart.
  EXPECT_EQ(Tween::Kill(obj), 5);
  for (auto& h : reached) EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(nesting.IsActive());
  EXPECT_TRUE(childs.IsActive());
  // A transform or a component stays a target of its own.
  TweenHandle moving = Tween::LocalMoveX(tf, 2.0f, 1.0f);
  TweenHandle partOnly = Tween::To(part, [&] { return a; }, [&](float v) { a = v; }, 2.0f, 1.0f);
  // Killing by a component does not spread to the object's transform, so `moving` plays on.
  EXPECT_EQ(Tween::Kill(part), 1);
  EXPECT_TRUE(moving.IsActive());
  EXPECT_FALSE(partOnly.IsActive());
}

TEST_F(KillTest, KillFromItsOwnCallbackStopsAtOnce) {
  int updates = 0;
  // Declared before the tween and captured by reference, so that the callback sees the handle
  // assigned below. A copy captured at that point would still be empty.
  TweenHandle h;
  h = Value(1.0f, 1.0f).OnUpdate([&] {
    if (++updates == 3) h.Kill();
  });
  Record(h, "t");
  Step(6);
  EXPECT_EQ(updates, 3);
  // The third update ends the tween, so the remaining frames add no updates and neither step nor
  // complete appears.
  EXPECT_EQ(calls, (CallLog{"t.start", "t.kill"}));
}

TEST_F(KillTest, TargetDestroyedByACallbackIsNotWrittenAgain) {
  TweenHandle h = Tween::LocalMove(tf, {5, 5, 5}, 1.0f)
                      .OnStart([this] {
                        Mark("start");
                        // Destroys the tween's target from inside the tween's own callback, so the
                        // runner has to check the target again before it writes. From here on
                        // `obj` and `tf` refer to a destroyed object, which is why the test reads
                        // just `h` and `calls` afterwards.
                        engine::DestroyNow(obj);
                      })
                      .OnUpdate([this] { Mark("update"); })
                      .OnKill([this] { Mark("kill"); });
  Step(3);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(calls, (CallLog{"start"}));
}

// ---------------------------------------------------------------- lifetime

TEST_F(TweenTest, TweensKeepPlayingOnInactiveTargets) {
  Tween::LocalMoveY(tf, 2.0f, 0.5f).SetEase(Ease::Linear);
  // Deactivating an object is not destroying it: the tween still gets its 5 frames and reaches 2.
  obj.SetActive(false);
  Step(5);
  EXPECT_NEAR(tf.LocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
  TweenHandle h = Value(1.0f, 1.0f);
  Step(2);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // The paused frames add no time. Value and Elapsed() resume at 0.2 and reach 0.5 after 3 more
  // frames.
  Step(4);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  h.Play();
  Step(3);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, AFailingSetterKillsOnlyItsTween) {
  int writes = 0;
  Tween::To([] { return 0.0f; },
            [&](float) {
              // Throws on the second write. The count staying at 2 after 4 frames shows that the
              // tween ended there, while `fine` plays all 4 and reaches 0.4.
              if (++writes == 2) throw std::runtime_error("boom");
            },
            1.0f, 1.0f);
  TweenHandle fine = Value(1.0f, 1.0f);
  Step(4);
  EXPECT_EQ(writes, 2);
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenPlaysOn) {
  int updates = 0;
  TweenHandle h = Value(1.0f, 0.5f).OnUpdate([&] {
    // Unlike an exception from a setter, one from a callback does not end the tween: it still gets
    // its 5 updates and completes.
    if (++updates == 2) throw std::runtime_error("callback broke");
  });
  Step(5);
  EXPECT_EQ(updates, 5);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  EXPECT_TRUE(h.IsComplete());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "callback broke"));
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
  TweenHandle h;
  std::string big(200, 'x');  // a closure too big for std::function's inline buffer
  h = Value(1.0f, 1.0f).OnUpdate([&, big] {
    Mark("first" + big.substr(0, 0));
    // Replaces the callback that is running at this moment, so the runner must keep the old
    // closure alive until it returns. The new one is first called in the next frame, which gives
    // "first", "second", "second".
    h.OnUpdate([this] { Mark("second"); });
  });
  Step(3);
  EXPECT_EQ(calls, (CallLog{"first", "second", "second"}));
}

TEST_F(TweenTest, HandlesAreSafeOnceTheirTweenOrEngineIsGone) {
  // A handle without a tween accepts calls and chained settings without effect.
  TweenHandle empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill(true);
  empty.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {});

  TweenHandle done = Value(1.0f, 0.1f);
  Step(1);
  // Settings on a finished tween do not bring it back, and the Kill() below does not take away its
  // completed state.
  done.SetLoops(-1).Pause();
  done.Kill();
  EXPECT_FALSE(done.IsActive());
  EXPECT_TRUE(done.IsComplete());

  TweenHandle orphan;
  float inner = 0.0f;
  {
    // The tween made in this scope is played by this second engine and goes with it at the closing
    // brace, while the handle outside lives on.
    engine::Engine other;
    orphan = Tween::To([&] { return inner; }, [&](float v) { inner = v; }, 1.0f, 1.0f);
    other.Step(0.1f);
    EXPECT_GT(inner, 0.0f);
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
  float before = inner;
  Step(3);  // this engine's runner never saw that tween
  EXPECT_EQ(inner, before);
}

class HoldsATween : public engine::Component {
 public:
  TweenHandle tween;
};

// Cloning an object and copying a handle differ. The clone's component gets an empty handle, so it
// cannot steer the original's tween, while a plain copy refers to the same tween.
TEST_F(TweenTest, ACloneStartsWithAnEmptyHandle) {
  auto& holder = obj.AddComponent<HoldsATween>();
  holder.tween = Tween::LocalMoveX(tf, 1.0f, 1.0f);
  engine::SceneObject& copy = engine::Instantiate(obj);
  EXPECT_TRUE(holder.tween.IsActive());
  EXPECT_FALSE(copy.GetComponent<HoldsATween>()->tween.IsActive());
  TweenHandle plainCopy = holder.tween;
  EXPECT_TRUE(plainCopy.SameAs(holder.tween));
}

// ---------------------------------------------------------------- value kinds and shortcuts

TEST_F(TweenTest, IntegerTweensRoundHalvesToEven) {
  // A quarter is exact in binary, so the values land exactly on 2.5 and 7.5. With 0.1 s frames
  // small errors could push a half to either side and hide the rounding rule.
  driver.SetFrameDelta(0.25f);
  int n = 0;
  std::vector<int> seen;
  Tween::To(
      obj, [&] { return n; },
      [&](int v) {
        n = v;
        seen.push_back(v);
      },
      10, 1.0f)
      .SetEase(Ease::Linear);
  Step(4);
  EXPECT_EQ(seen, (std::vector<int>{2, 5, 8, 10}));  // 2.5 -> 2, 7.5 -> 8
}

TEST_F(TweenTest, ColoursAndVectorsInterpolatePerComponent) {
  glm::vec4 colour{1, 1, 1, 1};
  glm::vec2 offset{0, 0};
  Tween::To(
      obj, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0, 0, 0), 1.0f)
      .SetEase(Ease::Linear);
  // Each loop continues from where the last one ended: 25 frames are 2.5 loops, which gives -2.5.
  Tween::To([&] { return offset; }, [&](glm::vec2 v) { offset = v; }, glm::vec2(0, -1), 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Halfway, green and alpha have gone from 1 to 0.5, while red has the same start and end and
  // must stay exactly 1.
  Step(5);
  EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  EXPECT_EQ(colour.r, 1.0f);
  Step(20);
  EXPECT_NEAR(offset.y, -2.5f, 1e-4f);  // keeps scrolling without a jump
}

TEST_F(TweenTest, AxisMovesOnOneTransformPlayTogether) {
  Tween::LocalMoveX(tf, 2.0f, 1.0f).SetEase(Ease::Linear);
  Tween::LocalMoveY(tf, -4.0f, 0.5f).SetEase(Ease::Linear);
  Step(3);
  // Writes z in the middle of both moves and keeps x and y. It survives because each move changes
  // its own axis; a move that wrote back a whole stored position would undo z and the other move.
  tf.SetLocalPosition({tf.LocalPosition().x, tf.LocalPosition().y, 7.0f});
  Step(7);
  EXPECT_NEAR(tf.LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(tf.LocalPosition().y, -4.0f, 1e-4f);
  EXPECT_EQ(tf.LocalPosition().z, 7.0f);
}

TEST_F(TweenTest, WorldMovesAndScalesReachTheirEnds) {
  engine::SceneObject& parent = Make("Parent");
  // With the parent at x = 10 and scale 2, the world target (1, 2, 3) is local (-4.5, 1, 1.5).
  // Writing the target as a local position would end at (12, 4, 6) instead. Scale() works on the
  // local scale, so the parent's 2 does not enter into its 3.
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  engine::SceneObject& child = Make("Child", &parent);
  engine::Transform& c = child.GetTransform();
  Tween::Move(c, {1, 2, 3}, 0.5f);
  Tween::MoveZ(tf, -3.0f, 0.5f);
  Tween::Scale(c, 3.0f, 0.5f);
  Step(5);
  glm::vec3 p = c.Position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);
  EXPECT_NEAR(tf.Position().z, -3.0f, 1e-4f);
  EXPECT_EQ(c.LocalScale(), glm::vec3(3.0f));
}

}  // namespace
