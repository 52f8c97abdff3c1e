// Sequences in frames of 0.25 s (exact sums), linear tweens.
#include "tests/engine/tween/TweenTestSupport.h"

#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;
using engine_test::CallLog;
using tween_test::TweenTest;

class SequenceTest : public TweenTest {
 public:
  SequenceTest() { driver.SetFrameDelta(0.25f); }

  // The three helpers set a linear ease so that expected positions are simple fractions. A tween
  // made here plays by itself from the next update unless a sequence takes it first.
  TweenHandle X(float end, float duration) { return Tween::LocalMoveX(tf, end, duration).SetEase(Ease::Linear); }
  TweenHandle Y(float end, float duration) { return Tween::LocalMoveY(tf, end, duration).SetEase(Ease::Linear); }
  TweenHandle Z(float end, float duration) { return Tween::LocalMoveZ(tf, end, duration).SetEase(Ease::Linear); }
  glm::vec3 P() const { return tf.LocalPosition(); }
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
  Sequence s = Tween::NewSequence()
                   .Append(X(1, 1))   // 0 .. 1
                   .Join(Y(1, 0.5f))  // 0 .. 0.5
                   .Append(X(3, 1))   // 1 .. 2, from where the first one ended
                   .Insert(0.5f, Z(1, 0.5f));
  // The inserted tween spans 0.5 to 1, inside the existing timeline, so it does not lengthen the
  // sequence.
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Step(1);
  EXPECT_NEAR(P().x, 0.25f, 1e-5f);
  EXPECT_NEAR(P().y, 0.5f, 1e-5f);
  tf.SetLocalPosition({P().x, P().y, 5.0f});  // the inserted tween has not started yet
  Step(1);
  EXPECT_NEAR(P().y, 1.0f, 1e-5f);
  EXPECT_NEAR(P().z, 5.0f, 1e-5f);
  // Now at 0.75, halfway through the inserted tween: from 5 to 1 gives 3. Had it read its start
  // when it was created, z would be 0.5.
  Step(1);
  EXPECT_NEAR(P().x, 0.75f, 1e-5f);
  EXPECT_NEAR(P().z, 3.0f, 1e-5f);  // took its start value at 0.5
  Step(1);
  EXPECT_NEAR(P().x, 1.0f, 1e-5f);
  EXPECT_NEAR(P().z, 1.0f, 1e-5f);
  Step(2);
  EXPECT_NEAR(P().x, 2.0f, 1e-5f);
  EXPECT_TRUE(s.IsActive());
  // The sequence becomes inactive in the same frame that reaches its end.
  Step(2);
  EXPECT_NEAR(P().x, 3.0f, 1e-5f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IntervalsShiftWhatFollowsOrWhatIsThere) {
  // The prepended interval moves everything already placed by 0.25: x runs from 0.25 to 0.75, and
  // y from 1.25 to 1.75 after the gap. The checks fall on these four times, after 1, 3, 5 and 7
  // frames.
  Tween::NewSequence().Append(X(1, 0.5f)).AppendInterval(0.5f).Append(Y(1, 0.5f)).PrependInterval(0.25f);
  Step(1);
  EXPECT_NEAR(P().x, 0.0f, 1e-5f);
  Step(2);
  EXPECT_NEAR(P().x, 1.0f, 1e-5f);
  Step(2);
  EXPECT_NEAR(P().y, 0.0f, 1e-5f);
  Step(2);
  EXPECT_NEAR(P().y, 1.0f, 1e-5f);
}

// Calls and nested callbacks in time order, the same whether the frames are short or one frame
// covers the whole sequence.
class SequenceCallbacks : public SequenceTest, public ::testing::WithParamInterface<float> {};

TEST_P(SequenceCallbacks, RunInTimelineOrder) {
  driver.SetFrameDelta(GetParam());
  // The nested tween gets callbacks of its own, so the log shows how they interleave with those of
  // the sequence.
  TweenHandle a = X(1, 1);
  Record(a, "A");
  Sequence s = Tween::NewSequence()
                   .AppendCallback([this] { Mark("at0"); })
                   .Append(a)
                   .AppendCallback([this] { Mark("at1"); })
                   .AppendInterval(0.5f)
                   .AppendCallback([this] { Mark("at1.5"); })
                   .InsertCallback(0.25f, [this] { Mark("at0.25"); })
                   .SetUpdate(true);  // unscaled, so one frame may be longer than the engine's cap
  Record(s, "S");
  // The timeline is 1.5 s long, which takes six frames at 0.25 or one at 2.0. The limit of 20
  // keeps a sequence that never ends from hanging the test.
  driver.StepUntil([&] { return !s.IsActive(); }, 20);
  // at0.25 was added last but runs at its time, between the start and completion of A. The single
  // long frame must visit these points in order too, not jump to the end.
  EXPECT_EQ(calls, (CallLog{"S.start", "at0", "A.start", "at0.25", "A.step", "A.complete", "at1", "at1.5", "S.step",
                            "S.complete", "S.kill"}));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SequenceCallbacks, ::testing::Values(0.25f, 2.0f));

TEST_F(SequenceTest, RestartLoopsRewindAndReplayTheTimeline) {
  int ends = 0;
  TweenHandle a = X(1, 1);
  Record(a, "A");
  Tween::NewSequence().Append(a).AppendCallback([&] { ++ends; }).SetLoops(2);
  // One pass is four frames, so the fifth is 0.25 into the second pass. x has gone back from 1 and
  // reads 0.25.
  Step(5);
  EXPECT_NEAR(P().x, 0.25f, 1e-5f);
  Step(3);
  EXPECT_NEAR(P().x, 1.0f, 1e-5f);
  EXPECT_EQ(ends, 2);
  // Once started is once; completion comes again with every pass.
  EXPECT_EQ(calls, (CallLog{"A.start", "A.step", "A.complete", "A.step", "A.complete"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  std::vector<float> seen;
  Sequence s = Tween::NewSequence()
                   .Append(X(1, 0.5f))
                   .Append(Y(1, 0.5f))
                   .InsertCallback(0.5f, [&] { seen.push_back(P().x); })
                   .SetLoops(2, LoopType::Yoyo);
  Step(4);
  EXPECT_NEAR(P().y, 1.0f, 1e-5f);
  // The second pass runs from the end backwards, so y unwinds first while x stays at 1 until the
  // halfway point is passed.
  Step(1);
  EXPECT_NEAR(P().y, 0.5f, 1e-5f);
  EXPECT_NEAR(P().x, 1.0f, 1e-5f);
  Step(3);
  EXPECT_NEAR(P().x, 0.0f, 1e-5f);
  EXPECT_NEAR(P().y, 0.0f, 1e-5f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(seen.size(), 2u);  // passed forwards and backwards
}

TEST_F(SequenceTest, NestedSequencesAndDelaysKeepTheirPlace) {
  // The inner sequence takes its place as a single 1 s item. With the delay, x runs from 0.25 to
  // 0.75, y to 1.25 and z to 1.75, so each part must wait for the one before it.
  Sequence inner = Tween::NewSequence().Append(Y(1, 0.5f)).Append(Z(1, 0.5f));
  Tween::NewSequence().Append(X(1, 0.5f)).Append(inner).SetDelay(0.25f);
  Step(1);
  EXPECT_EQ(P().x, 0.0f);
  Step(2);
  EXPECT_NEAR(P().x, 1.0f, 1e-5f);
  Step(2);
  EXPECT_NEAR(P().y, 1.0f, 1e-5f);
  EXPECT_EQ(P().z, 0.0f);
  Step(2);
  EXPECT_NEAR(P().z, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, OnlyCallbacksCompleteInTheNextUpdate) {
  Sequence s = Tween::NewSequence().AppendCallback([this] { Mark("call"); });
  Record(s, "S");
  // A sequence of zero length still waits for an update. Nothing runs while it is being built,
  // which leaves time to attach callbacks.
  EXPECT_TRUE(calls.empty());
  Step(1);
  EXPECT_EQ(calls, (CallLog{"S.start", "call", "S.step", "S.complete", "S.kill"}));
}

TEST_F(SequenceTest, KillByTargetKillsTheSequenceWithoutCompletingIt) {
  engine::SceneObject& other = Make("Other");
  float o = 0.0f;
  // The two tweens have different targets, so killing by tf matches just the second one.
  Sequence s = Tween::NewSequence()
                   .Append(Tween::To(
                       other, [&] { return o; }, [&](float v) { o = v; }, 1.0f, 1.0f))
                   .Append(X(1, 1));
  Record(s, "S");
  Step(2);
  // Killing one nested tween takes the whole sequence with it. The first tween stops halfway, so o
  // stays below 1, and the log has S.kill but no completion.
  EXPECT_EQ(Tween::Kill(tf), 1);  // the transform's tween has not even started
  Step(8);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, (CallLog{"S.start", "S.kill"}));
  EXPECT_EQ(P().x, 0.0f);
  EXPECT_LT(o, 1.0f);
}

TEST_F(SequenceTest, DestroyedTargetEndsTheSequenceSilently) {
  engine::SceneObject& other = Make("Other");
  engine::Transform& ot = other.GetTransform();
  Sequence s = Tween::NewSequence().Append(Tween::LocalMoveX(ot, 1, 1)).Append(X(1, 1));
  Record(s, "S");
  Step(2);
  // Unlike a kill, losing a target does not raise S.kill. The second tween's target is still
  // alive, but its turn never comes.
  engine::DestroyNow(other);
  Step(8);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, (CallLog{"S.start"}));
  EXPECT_EQ(P().x, 0.0f);
}

TEST_F(SequenceTest, ACallbackThatDestroysALaterTargetStopsTheSequence) {
  engine::SceneObject& other = Make("Other");
  engine::Transform& ot = other.GetTransform();
  // The callback and the tween both sit at time 0, so the target disappears during the update that
  // would start the tween. The sequence must notice this between the two.
  Sequence s =
      Tween::NewSequence().AppendCallback([&] { engine::DestroyNow(other); }).Append(Tween::LocalMoveX(ot, 1, 1));
  Record(s, "S");
  Step(2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(calls, (CallLog{"S.start"}));
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayAndEditsAfterItStarted) {
  TweenHandle running = X(1, 1);
  Step(1);
  // The running tween is refused with a warning and adds no time, so the duration is that of Y
  // alone.
  Sequence s = Tween::NewSequence().Append(running).Append(Y(1, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "fresh tween"));
  Step(1);
  // Appending after the sequence has started changes nothing: the duration stays at 1.
  s.Append(Z(1, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // A nested tween is controlled through its sequence only.
  TweenHandle nested = Z(2, 1);
  Sequence t = Tween::NewSequence().Append(nested);
  // Has no effect through the nested handle; killing t below is what ends the tween.
  nested.Kill();
  EXPECT_TRUE(nested.IsActive());
  t.Kill();
  EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, EndlessTweensPlayOnceInsideASequence) {
  // An endless tween would give the timeline no end, so it counts as one pass of 0.5 s, and two
  // frames finish the sequence.
  Sequence s = Tween::NewSequence().Append(X(1, 0.5f).SetLoops(-1));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  Step(2);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace
