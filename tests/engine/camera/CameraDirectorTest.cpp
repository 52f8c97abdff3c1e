/*
 * Checks how a director drives one real camera from several virtual cameras: which of them wins,
 * how the move between two is blended, and how follow and look-at targets place the picture. The
 * fixture puts a camera and its director on one object and fixes the frame time. Tests change
 * priorities, positions or activity and then step the driver, since the director answers such
 * changes on a step, not at the call. A switch takes one step of its own at progress 0, so
 * expected positions count frames from the step after it.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace {

using engine::CameraBlend;
using engine::CameraBlendStyle;
using engine::CameraBlendTable;
using engine::CameraDirector;
using engine::SceneObject;
using engine::VirtualCamera;
using engine_test::EngineTest;

// With the fixture's 0.25 s frames, one step moves this blend on by 0.25.
constexpr CameraBlend kLinearSecond{CameraBlendStyle::Linear, 1.0f};

// Quarter-second frames; virtual cameras stand along the x axis so a blend's weight reads off x.
class DirectorTest : public EngineTest {
 protected:
  DirectorTest() {
    driver.SetFrameDelta(0.25f);
    SceneObject& o = Make("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<engine::Camera>();
    // The table's default serves pairs without an entry, so a test that adds none gets the
    // one-second linear blend.
    director = &o.AddComponent<CameraDirector>(CameraBlendTable(kLinearSecond));
  }

  // The component starts out enabled, so among equal priorities the camera made last wins. Tests
  // that create ties depend on the order of these calls.
  VirtualCamera& MakeVirtual(const std::string& name, float x, int priority, float fieldOfView = 60.0f) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto& v = o.AddComponent<VirtualCamera>(priority);
    v.SetFieldOfView(fieldOfView);
    return v;
  }
  // Reads the real camera that the director moves, not a virtual one.
  float X() const { return camera->GetTransform().Position().x; }

  // Both pointers are borrowed from the "Main Camera" object and hold as long as it lives; the
  // tests here do not destroy it.
  engine::Camera* camera;
  CameraDirector* director;
};

// The winner is created between the other two, so creation order cannot explain the result. There
// is no earlier pose to blend from, so the one-second default is not used and position and field
// of view are right at once.
TEST_F(DirectorTest, TheHighestPriorityWinsFromTheFirstFrameWithoutABlend) {
  MakeVirtual("Low", 0.0f, 5);
  VirtualCamera& high = MakeVirtual("High", 10.0f, 20, 40.0f);
  MakeVirtual("Mid", 5.0f, 10);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &high);
  EXPECT_FALSE(director->IsBlending());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
}

TEST_F(DirectorTest, TiesGoToTheCameraEnabledOrRaisedLast) {
  VirtualCamera& a = MakeVirtual("A", 0.0f, 10);
  VirtualCamera& b = MakeVirtual("B", 1.0f, 10);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &b);
  // Between two steps the priority ends where it began, at 10, yet the order changes. The raise
  // itself has to count, because comparing priorities frame by frame would show no difference.
  a.SetPriority(0);
  a.SetPriority(10);  // raised back: now the most recent of the two
  driver.Step(1);
  // The one-second blend is still running here; the active camera is already the one being blended
  // to.
  EXPECT_EQ(director->ActiveVirtualCamera(), &a);
  b.SetEnabled(false);
  b.SetEnabled(true);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &b);
  b.SetPriority(10);  // unchanged: not a raise
  a.SetPriority(5);
  a.SetPriority(10);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &a);
}

// Priorities may pass through several states between two steps; the director acts on the state it
// finds at the step.
TEST_F(DirectorTest, OnlyTheLastSwitchOfAFrameCounts) {
  std::vector<VirtualCamera*> cams = {&MakeVirtual("Run", 0.0f, 100), &MakeVirtual("Merge", 10.0f, 0),
                                      &MakeVirtual("Finish", 20.0f, 0)};
  auto switchTo = [&](std::size_t index) {
    // For a moment the cameras are tied at 0. No step falls in between, so that tie does not lead
    // to a switch.
    for (auto* c : cams) c->SetPriority(0);
    cams[index]->SetPriority(100);
  };
  driver.Step(1);
  switchTo(1);
  switchTo(2);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), cams[2]);
  EXPECT_EQ(director->BlendingFrom(), cams[0]);  // Merge was never filmed
  // This interrupts the blend from Run to Finish. The second call lowers and raises Run again
  // within the same frame and leaves the same winner.
  switchTo(0);
  switchTo(0);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), cams[0]);
}

// Progress is frames * 0.25 / duration, and expectedX is ten times the curve's weight at that
// progress. Three frames of a one-second blend give progress 0.75, which is x 8.4375 with easing.
struct BlendCase {
  const char* name;
  CameraBlend blend;
  int frames;      // after the switch frame
  float expectedX;  // from 0 to 10
  // False from the frame in which the target is reached, not one frame later.
  bool blending;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class DirectorBlends : public DirectorTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(DirectorBlends, ProgressFollowsTheCurve) {
  const auto& c = GetParam();
  director->Blends().SetDefault(c.blend);
  MakeVirtual("From", 0.0f, 10);
  VirtualCamera& to = MakeVirtual("To", 10.0f, 0);
  // From has to be filmed once before the switch. Without this step To would win on the first
  // frame, which does not blend.
  driver.Step(1);
  to.SetPriority(20);
  driver.Step(1);  // the switch frame: progress 0
  driver.Step(c.frames);
  EXPECT_NEAR(X(), c.expectedX, 1e-4f);
  EXPECT_EQ(director->IsBlending(), c.blending);
}

// The eased values follow 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so x is
// 1.5625. At 0.5 the curve meets the linear one. A cut ignores its duration, and a zero duration
// is complete on the switch frame itself.
const std::vector<BlendCase> kBlendCases = {
    {"LinearAt0", kLinearSecond, 0, 0.0f, true},
    {"LinearAt25", kLinearSecond, 1, 2.5f, true},
    {"LinearAt50", kLinearSecond, 2, 5.0f, true},
    {"LinearAt100", kLinearSecond, 4, 10.0f, false},
    {"EaseInOutAt0", {CameraBlendStyle::EaseInOut, 1.0f}, 0, 0.0f, true},
    {"EaseInOutAt25IsSlowerThanLinear", {CameraBlendStyle::EaseInOut, 1.0f}, 1, 1.5625f, true},
    {"EaseInOutAt50", {CameraBlendStyle::EaseInOut, 1.0f}, 2, 5.0f, true},
    {"EaseInOutAt75", {CameraBlendStyle::EaseInOut, 1.0f}, 3, 8.4375f, true},
    {"EaseInOutAt100", {CameraBlendStyle::EaseInOut, 1.0f}, 4, 10.0f, false},
    {"TwoSecondsLinearAt50", {CameraBlendStyle::Linear, 2.0f}, 4, 5.0f, true},
    {"CutIsInstant", {CameraBlendStyle::Cut, 1.0f}, 0, 10.0f, false},
    {"ZeroDurationIsACut", {CameraBlendStyle::Linear, 0.0f}, 0, 10.0f, false},
};

// GoogleTest accepts letters, digits and underscores in these names and needs them unique within
// the suite, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, DirectorBlends, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraBlendTableTest, ExactPairsComeFirstThenWildcardsThenTheDefault) {
  CameraBlendTable table(CameraBlend{CameraBlendStyle::EaseInOut, 2.0f});
  table.Add("Target", "Run", {CameraBlendStyle::Linear, 1.5f});
  table.Add("Target", engine::kAnyCamera, {CameraBlendStyle::Linear, 3.0f});
  table.Add(engine::kAnyCamera, "Merge", {CameraBlendStyle::Cut, 0.0f});
  struct Case {
    const char* from;
    const char* to;
    CameraBlendStyle style;
    float duration;
  };
  // Target -> Merge fits both wildcard entries and takes the one that names the camera left
  // behind, 3 s linear. Run -> Target fits no entry, as pairs have a direction, and gets the
  // default.
  for (auto c : {Case{"Target", "Run", CameraBlendStyle::Linear, 1.5f},
                 Case{"Target", "Finish", CameraBlendStyle::Linear, 3.0f},
                 Case{"Target", "Merge", CameraBlendStyle::Linear, 3.0f},
                 Case{"Run", "Merge", CameraBlendStyle::Cut, 0.0f},
                 Case{"Run", "Target", CameraBlendStyle::EaseInOut, 2.0f}}) {
    CameraBlend b = table.Find(c.from, c.to);
    EXPECT_EQ(b.style, c.style) << c.from << " -> " << c.to;
    EXPECT_EQ(b.duration, c.duration) << c.from << " -> " << c.to;
  }
}

TEST_F(DirectorTest, PerPairBlendsChooseByCameraName) {
  director->Blends().Add("Target", "Run", {CameraBlendStyle::Cut, 0.0f});
  VirtualCamera& target = MakeVirtual("Target", 0.0f, 100);
  VirtualCamera& run = MakeVirtual("Run", 10.0f, 0);
  driver.Step(1);
  run.SetPriority(200);
  driver.Step(1);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  target.SetPriority(300);  // Run -> Target falls back to the default, linear
  // The switch frame plus two more make progress 0.5, half-way back from 10 to 0. The cut added
  // for Target -> Run does not apply in reverse.
  driver.Step(3);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(DirectorTest, AnInterruptedBlendStartsFromThePoseOfTheMoment) {
  MakeVirtual("A", 0.0f, 10);
  VirtualCamera& b = MakeVirtual("B", 10.0f, 0, 40.0f);
  VirtualCamera& c = MakeVirtual("C", -10.0f, 0, 80.0f);
  driver.Step(1);
  b.SetPriority(20);
  driver.Step(3);  // half-way from A to B
  // One switch frame and two quarter-second frames: x is half of 10, and the field of view is
  // half-way from 60 to 40.
  ASSERT_NEAR(X(), 5.0f, 1e-4f);
  ASSERT_NEAR(camera->FieldOfView(), 50.0f, 1e-3f);
  c.SetPriority(30);
  driver.Step(1);  // the new blend starts where the camera is: no jump
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  // The start is now a stored pose, not a camera, so there is nothing to name.
  EXPECT_EQ(director->BlendingFrom(), nullptr);
  driver.Step(2);  // half-way from there to C
  // From x 5 to -10 the middle is -2.5; from 50 to 80 degrees it is 65.
  EXPECT_NEAR(X(), -2.5f, 1e-4f);
  EXPECT_NEAR(camera->FieldOfView(), 65.0f, 1e-3f);
  driver.Step(2);
  EXPECT_NEAR(X(), -10.0f, 1e-4f);
  EXPECT_FALSE(director->IsBlending());
}

TEST_F(DirectorTest, ABlendFromALiveCameraFollowsItWhileItMoves) {
  VirtualCamera& a = MakeVirtual("A", 0.0f, 10);
  VirtualCamera& b = MakeVirtual("B", 10.0f, 0);
  driver.Step(1);
  b.SetPriority(20);
  driver.Step(1);
  // Moved after the blend began. A start frozen at x 0 would give 5 at half-way; the live one
  // gives 0.
  a.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
  driver.Step(2);  // half-way, from -10 to 10
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
  EXPECT_EQ(director->BlendingFrom(), &a);
}

TEST_F(DirectorTest, WithoutActiveVirtualCamerasTheCameraStaysPut) {
  VirtualCamera& a = MakeVirtual("A", 4.0f, 10);
  driver.Step(1);
  // Deactivating the object takes its camera out of the choice without touching the component's
  // own enabled flag.
  a.Object().SetActive(false);
  driver.Step(2);
  EXPECT_EQ(director->ActiveVirtualCamera(), nullptr);
  EXPECT_FLOAT_EQ(X(), 4.0f);
}

// The director keeps no walk of the scene: cameras that go away, or come back with their parent,
// are dropped and taken up again.
TEST_F(DirectorTest, CamerasThatGoOrComeBackWithTheirParentAreFollowed) {
  VirtualCamera& low = MakeVirtual("Low", 1.0f, 5);
  SceneObject& rig = Make("Rig");
  VirtualCamera& high = MakeVirtual("High", 9.0f, 20);
  high.Object().SetParent(&rig);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &high);
  // High's own active flag is untouched; it drops out because its parent is inactive.
  rig.SetActive(false);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &low);
  rig.SetActive(true);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &high);
  // This takes the child High along, so the reference high must not be used from here on.
  engine::DestroyNow(rig);
  driver.Step(1);
  EXPECT_EQ(director->ActiveVirtualCamera(), &low);
  engine::Destroy(low.Object());
  driver.Step(2);
  EXPECT_EQ(director->ActiveVirtualCamera(), nullptr);
}

TEST_F(DirectorTest, FollowAndLookAtPlaceTheCameraWithOffsetsAndDamping) {
  SceneObject& crowd = Make("Crowd");
  VirtualCamera& run = MakeVirtual("Run", 0.0f, 10);
  run.SetFollow(&crowd.GetTransform());
  run.SetFollowOffset({0.0f, 10.0f, -10.0f});
  run.SetLookAt(&crowd.GetTransform());
  run.SetLookAtOffset({0.0f, 0.0f, 10.0f});
  driver.Step(1);  // the first update jumps to the target
  EXPECT_EQ(camera->GetTransform().Position(), glm::vec3(0.0f, 10.0f, -10.0f));
  // The aim point (0, 0, 10) minus the camera's (0, 10, -10).
  glm::vec3 aim = glm::normalize(glm::vec3(0.0f, -10.0f, 20.0f));
  EXPECT_LT(glm::distance(camera->GetTransform().Forward(), aim), 1e-5f);

  run.SetFollowDamping({0.5f, 0.0f, 0.0f});
  crowd.GetTransform().SetPosition({4.0f, 0.0f, 8.0f});
  driver.Step(1);
  glm::vec3 p = camera->GetTransform().Position();
  EXPECT_GT(p.x, 0.0f);  // damped on x
  EXPECT_LT(p.x, 4.0f);
  // The target's z of 8 plus the offset of -10, reached in a single frame because damping on that
  // axis is 0.
  EXPECT_FLOAT_EQ(p.z, -2.0f);  // not damped on z
  float before = p.x;
  driver.Step(1);
  EXPECT_GT(camera->GetTransform().Position().x, before);
  // Forty frames are ten seconds, twenty times the damping value, so the remaining lag is below
  // the tolerance.
  driver.Step(40);
  EXPECT_NEAR(camera->GetTransform().Position().x, 4.0f, 1e-3f);
}

TEST_F(DirectorTest, ClonedVirtualCamerasFollowTheirOwnCopies) {
  auto tpl = engine::ObjectTemplate::Build([] {
    auto root = std::make_unique<SceneObject>("Rig");
    SceneObject& target = root->CreateChild("Target");
    target.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    SceneObject& cam = root->CreateChild("Cam");
    auto& v = cam.AddComponent<VirtualCamera>(50);
    // Points at the template's own Target. Instantiating has to redirect it to the copy's Target,
    // or the clone would not follow its own rig.
    v.SetFollow(&target.GetTransform());
    v.SetFollowOffset({0.0f, 1.0f, 0.0f});
    return root;
  });
  SceneObject& rig = eng.Instantiate(*tpl, engine::InstantiateOptions{.position = glm::vec3(100.0f, 0.0f, 0.0f)});
  driver.Step(1);
  EXPECT_EQ(rig.FindChild("Cam")->GetComponent<VirtualCamera>()->Follow(), &rig.FindChild("Target")->GetTransform());
  // The copied Target stands at (100, 0, 5), and the follow offset adds 1 on y.
  EXPECT_LT(glm::distance(camera->GetTransform().Position(), glm::vec3(100.0f, 1.0f, 5.0f)), 1e-4f);
}

}  // namespace
