/*
 * Pins down the order in which the engine calls a component's lifecycle methods. Recorders append
 * their name and the method to one shared log, the tests put marks of their own between steps, and
 * the whole log is compared with an expected list, so a missing, extra or misplaced call fails.
 * The Lifecycle table covers waking, activation, frames, destruction, scene changes and quitting,
 * and the tests after it change the tree from inside callbacks. The last parts check which frame
 * callbacks run at all and that subscriptions end with their component.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/Scene.h"

#include <map>
#include <memory>
#include <vector>

namespace {

using engine::Ref;
using engine::SceneObject;
using engine_test::EngineTest;
using engine_test::Recorder;

struct LifecycleCase {
  const char* name;
  // Drives the engine through the fixture and may make checks of its own along the way, for states
  // that leave no trace in the log.
  std::function<void(EngineTest&)> run;
  std::vector<std::string> expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

// The log is compared while the fixture's engine still exists, so calls made when the engine is
// torn down are not part of the expected lists.
TEST_P(Lifecycle, CallOrder) {
  GetParam().run(*this);
  EXPECT_EQ(calls, GetParam().expected);
  // Also fails a case whose calls came in the right order but which made the engine log an error.
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

// A > B, each with recorders; A may start inactive.
std::shared_ptr<engine::ObjectTemplate> TwoLevelTemplate(EngineTest& t, bool rootActive) {
  // The recorders hold a raw pointer to the fixture's log, and their copies keep it, so every
  // instance of the template writes to the same place.
  return engine::ObjectTemplate::Build([&t, rootActive] {
    auto a = std::make_unique<SceneObject>("A");
    // Set on the detached root, so an instance is already inactive when it would otherwise wake.
    a->SetActive(rootActive);
    a->AddComponent<Recorder>("a1", &t.calls);
    a->AddComponent<Recorder>("a2", &t.calls);
    a->CreateChild("B").AddComponent<Recorder>("b1", &t.calls);
    return a;
  });
}

const std::vector<LifecycleCase> kCases = {
    {"InstantiateWakesAndEnablesParentFirstAfterInjection",
     [](EngineTest& t) {
       auto tpl = TwoLevelTemplate(t, true);
       engine::InstantiateOptions o;
       o.beforeWake = [&t](SceneObject& copy) {
         // The hook sees a complete copy whose components have not woken, which makes it the place
         // to hand over what OnWake needs.
         EXPECT_FALSE(copy.GetComponent<Recorder>()->HasWoken());
         t.Mark("beforeWake");
       };
       // Wake and enable come as a pair per component: a1 gets both before a2 wakes, and both
       // components of A are done before B's. It all happens inside the call, ahead of "returned".
       t.eng.Instantiate(*tpl, o);
       t.Mark("returned");
     },
     {"beforeWake", "a1.OnWake", "a1.OnEnabled", "a2.OnWake", "a2.OnEnabled", "b1.OnWake", "b1.OnEnabled",
      "returned"}},

    {"InactiveObjectWakesOnFirstActivationOnly",
     [](EngineTest& t) {
       auto tpl = TwoLevelTemplate(t, false);
       SceneObject& a = t.eng.Instantiate(*tpl);
       t.Mark("returned");
       // A frame passes over the inactive tree without waking it, so "frame" stands alone in the
       // log.
       t.Frames(1);
       a.SetActive(true);
       t.Mark("activated");
       // Switching off and on again gives OnDisabled and OnEnabled without a second OnWake. No
       // frame is stepped after the first activation, so OnFirstFrame is absent from the list.
       a.SetActive(false);
       a.SetActive(true);
     },
     {"returned", "frame", "a1.OnWake", "a1.OnEnabled", "a2.OnWake", "a2.OnEnabled", "b1.OnWake", "b1.OnEnabled",
      "activated", "a1.OnDisabled", "a2.OnDisabled", "b1.OnDisabled", "a1.OnEnabled", "a2.OnEnabled",
      "b1.OnEnabled"}},

    {"FirstFrameRunsOnceInTheNextFrameBeforeOnFrame",
     [](EngineTest& t) {
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1", true);
       t.Mark("created");
       // Two frames are needed to tell the calls apart: the first logs OnFirstFrame and then
       // OnFrame, the second OnFrame alone.
       t.Frames(2);
     },
     {"a1.OnWake", "a1.OnEnabled", "created", "frame", "a1.OnFirstFrame", "a1.OnFrame", "frame", "a1.OnFrame"}},

    {"ObjectCreatedInOnFrameStartsInTheNextFrame",
     [](EngineTest& t) {
       SceneObject& s = t.Make("Spawner");
       t.Rec(s, "s", true).onFrame = [&t](Recorder& self) {
         // The check for children limits the spawner to one new object. That object wakes at once,
         // inside the callback, but gets no frame call in frame 1. In frame 2 its OnFirstFrame
         // comes before the spawner's OnFrame, since pending first-frame calls run ahead of the
         // OnFrame calls.
         if (self.Object().Children().empty()) t.Rec(t.Make("New", &self.Object()), "n", true);
       };
       t.Frames(2);
     },
     {"s.OnWake", "s.OnEnabled", "frame", "s.OnFirstFrame", "s.OnFrame", "n.OnWake", "n.OnEnabled", "frame",
      "n.OnFirstFrame", "s.OnFrame", "n.OnFrame"}},

    {"DisabledComponentWakesButStartsOnlyOnceEnabled",
     [](EngineTest& t) {
       // Disabling has to happen in a template: on a live object AddComponent would wake and
       // enable the component before SetEnabled(false) could take effect.
       auto tpl = engine::ObjectTemplate::Build([&t] {
         auto a = std::make_unique<SceneObject>("A");
         a->AddComponent<Recorder>("a1", &t.calls, true).SetEnabled(false);
         return a;
       });
       Recorder& a1 = *t.eng.Instantiate(*tpl).GetComponent<Recorder>();
       // OnWake has already run at this point, but the disabled component gets neither
       // OnFirstFrame nor OnFrame from this frame.
       t.Frames(1);
       a1.SetEnabled(true);
       t.Frames(1);
     },
     {"a1.OnWake", "frame", "a1.OnEnabled", "frame", "a1.OnFirstFrame", "a1.OnFrame"}},

    {"SetActiveReachesOnlyComponentsWhoseActiveInTreeChanges",
     [](EngineTest& t) {
       SceneObject& r = t.Make("R");
       t.Rec(r, "r");
       // Added to a live object, so it logs OnWake and OnEnabled first and OnDisabled after.
       t.Rec(r, "rOff").SetEnabled(false);
       SceneObject& c = t.Make("C", &r);
       t.Rec(c, "c");
       SceneObject& d = t.Make("D", &c);
       // Switched off before its component is added, so "d" has not woken when the tree is built.
       d.SetActive(false);
       t.Rec(d, "d");
       t.Rec(t.Make("C2", &r), "c2");
       t.Mark("built");
       // Reaches r, c and c2. rOff is disabled and d is inactive already, so nothing changes for
       // them and they log nothing.
       r.SetActive(false);
       t.Mark("off");
       d.SetActive(true);  // its parent is inactive: nothing changes in the tree
       t.Mark("d on");
       // Goes down the tree depth first: r, then c, then d, then c2. This is the first time d is
       // active in the tree, so it wakes here; rOff stays disabled.
       r.SetActive(true);
     },
     {"r.OnWake", "r.OnEnabled", "rOff.OnWake", "rOff.OnEnabled", "rOff.OnDisabled", "c.OnWake", "c.OnEnabled", "c2.OnWake", "c2.OnEnabled", "built",
      "r.OnDisabled", "c.OnDisabled", "c2.OnDisabled", "off", "d on", "r.OnEnabled", "c.OnEnabled", "d.OnWake",
      "d.OnEnabled", "c2.OnEnabled"}},

    {"DestroyIsDeferredToTheEndOfTheFrame",
     [](EngineTest& t) {
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1", true);
       SceneObject& b = t.Make("B", &a);
       t.Rec(b, "b1");
       Ref<SceneObject> ra(a), rb(b);
       Ref<Recorder> rc(a.GetComponent<Recorder>());
       // Marks the object without ending it: references stay valid and lookups still return it
       // until the frame is over.
       engine::Destroy(a);
       EXPECT_TRUE(ra && rb && rc);
       EXPECT_TRUE(a.IsDestroyPending());
       EXPECT_EQ(t.eng.FindFirstActive<Recorder>(), rc.Get());  // still takes part in lookups
       // The doomed tree still gets its whole frame, first-frame calls included. Then the entire
       // tree is disabled, parent first, before any part of it is destroyed.
       t.Frames(1);
       EXPECT_FALSE(ra);
       EXPECT_FALSE(rb);
       EXPECT_FALSE(rc);
       EXPECT_EQ(ra.Get(), nullptr);
       // An expired reference compares as empty and gives null from Get, but dereferencing it
       // throws.
       EXPECT_THROW((void)rc->name, engine::MissingReferenceError);
       EXPECT_TRUE(t.eng.ActiveScene().Roots().empty());
       // Shows that nothing is called on the destroyed tree in a later frame; the log gains only
       // "frame".
       t.Frames(1);
     },
     {"a1.OnWake", "a1.OnEnabled", "b1.OnWake", "b1.OnEnabled", "frame", "a1.OnFirstFrame", "b1.OnFirstFrame",
      "a1.OnFrame", "a1.OnDisabled", "b1.OnDisabled", "a1.OnDestroyed", "b1.OnDestroyed", "frame"}},

    {"DestroyWithDelayCountsScaledTime",
     [](EngineTest& t) {
       t.driver.SetFrameDelta(0.05f);
       engine::Time::SetTimeScale(0.5f);  // 0.025 s of scaled time per frame
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1");
       Ref<SceneObject> ra(a);
       // The delay of 0.2 s takes eight frames of 0.025 s. After seven, 0.175 s have passed and
       // the object must still exist. Counted in unscaled time it would be gone after four.
       engine::Destroy(a, 0.2f);
       // Steps the driver directly instead of through Frames, so no "frame" marks appear in the
       // log.
       for (int frame = 1; frame <= 7; ++frame) t.driver.Step();
       EXPECT_TRUE(ra);
       // Pending is set from the request on, not just in the frame in which the delay runs out.
       EXPECT_TRUE(a.IsDestroyPending());
       t.Mark("7 frames");
       t.driver.Step();
       EXPECT_FALSE(ra);
     },
     {"a1.OnWake", "a1.OnEnabled", "a1.OnFirstFrame", "7 frames", "a1.OnDisabled", "a1.OnDestroyed"}},

    {"DestroyNowActsAtOnce",
     [](EngineTest& t) {
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1");
       t.Rec(t.Make("B", &a), "b1");
       Ref<SceneObject> ra(a);
       // The calls arrive before this returns, in two passes: a1 and b1 are both disabled, then
       // both destroyed. The frame stepped afterwards adds nothing.
       engine::DestroyNow(a);
       EXPECT_FALSE(ra);
       t.Mark("returned");
       t.Frames(1);
     },
     {"a1.OnWake", "a1.OnEnabled", "b1.OnWake", "b1.OnEnabled", "a1.OnDisabled", "b1.OnDisabled", "a1.OnDestroyed",
      "b1.OnDestroyed", "returned", "frame"}},

    {"DestroyingAComponentLeavesTheRestOfTheObject",
     [](EngineTest& t) {
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1", true);
       Recorder& a2 = t.Rec(a, "a2", true);
       Ref<Recorder> r2(a2);
       t.Frames(1);
       // A component's destruction is deferred too: a2 still gets OnFrame in the coming frame and
       // is disabled and destroyed at its end, while a1 carries on.
       engine::Destroy(a2);
       EXPECT_TRUE(r2);
       t.Frames(1);
       EXPECT_FALSE(r2);
       ASSERT_EQ(a.Components().size(), 1u);
       EXPECT_EQ(a.GetComponent<Recorder>()->name, "a1");
       t.Frames(1);
     },
     {"a1.OnWake", "a1.OnEnabled", "a2.OnWake", "a2.OnEnabled", "frame", "a1.OnFirstFrame", "a2.OnFirstFrame",
      "a1.OnFrame", "a2.OnFrame", "frame", "a1.OnFrame", "a2.OnFrame", "a2.OnDisabled", "a2.OnDestroyed", "frame",
      "a1.OnFrame"}},

    {"KeepAcrossScenesSurvivesASingleSceneActivation",
     [](EngineTest& t) {
       SceneObject& kept = t.Make("Kept");
       t.Rec(kept, "k");
       // Moves the object into the persistent scene, which ActivateSingle leaves in place.
       engine::KeepAcrossScenes(kept);
       t.Rec(t.Make("Old"), "o");
       auto next = std::make_unique<engine::Scene>("Next");
       next->CreateObject("N").AddComponent<Recorder>("n", &t.calls);  // dormant until activated
       t.Mark("loaded");
       // The old scene goes before the new one wakes: "o" is disabled and destroyed first, then
       // "n" wakes. Code in OnWake of a new scene therefore can't count on objects of the old one.
       t.eng.ActivateSingle(std::move(next));
       EXPECT_EQ(engine::ActiveSceneName(), "Next");
       EXPECT_TRUE(kept.IsAlive());
       EXPECT_EQ(kept.GetScene(), &t.eng.PersistentScene());
       t.Frames(1);
     },
     {"k.OnWake", "k.OnEnabled", "o.OnWake", "o.OnEnabled", "loaded", "o.OnDisabled", "o.OnDestroyed", "n.OnWake",
      "n.OnEnabled", "frame", "k.OnFirstFrame", "n.OnFirstFrame"}},

    {"FocusPauseAndQuitReachActiveEnabledComponentsThenQuitDestroysAll",
     [](EngineTest& t) {
       SceneObject& a = t.Make("A");
       t.Rec(a, "a1");
       t.Rec(a, "aOff").SetEnabled(false);
       SceneObject& hidden = t.Make("H", &a);
       // Inactive before "h" is added, so "h" does not wake and gets no calls at all, not even
       // OnDestroyed on quitting.
       hidden.SetActive(false);
       t.Rec(hidden, "h");
       SceneObject& kept = t.Make("K");
       t.Rec(kept, "k");
       engine::KeepAcrossScenes(kept);
       auto quitListener = t.eng.AddQuitListener([&t] { t.Mark("quit listener"); });
       auto focusListener = t.eng.AddFocusListener([&t](bool f) { t.Mark(f ? "focus listener(1)" : "focus listener(0)"); });
       t.Mark("built");
       t.eng.SetFocus(false);
       t.eng.SetPaused(true);
       // Components hear OnQuit first, then the quit listeners, and the objects are destroyed
       // after that, the active scene before the persistent one. aOff had woken but is disabled,
       // so it gets OnDestroyed without OnDisabled.
       t.eng.Quit();
       EXPECT_TRUE(t.eng.IsQuitting());
       EXPECT_TRUE(t.eng.ActiveScene().Roots().empty());
       EXPECT_TRUE(t.eng.PersistentScene().Roots().empty());
     },
     {"a1.OnWake", "a1.OnEnabled", "aOff.OnWake", "aOff.OnEnabled", "aOff.OnDisabled", "k.OnWake", "k.OnEnabled", "built", "a1.OnFocusChanged(0)",
      "k.OnFocusChanged(0)", "focus listener(0)", "a1.OnPauseChanged(1)", "k.OnPauseChanged(1)", "a1.OnQuit", "k.OnQuit", "quit listener",
      "a1.OnDisabled", "a1.OnDestroyed", "aOff.OnDestroyed", "k.OnDisabled", "k.OnDestroyed"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LifecycleEdges : public EngineTest {};

class KeepsItself : public engine::Component {
 protected:
  // Takes its object out of the scene's root list while that list is being woken.
  void OnWake() override { engine::KeepAcrossScenes(Object()); }
};

class LeavesItsParent : public engine::Component {
 protected:
  // Takes its object out of its parent's child list while the parent's tree is being woken.
  void OnWake() override { Object().SetParent(nullptr); }
};

class DestroysItselfNow : public engine::Component {
 protected:
  // Removes itself from the component list from within its own callback.
  void OnWake() override { engine::DestroyNow(*this); }
};

// Whatever a component does to its own place while its tree wakes, the rest of the tree wakes.
TEST_F(LifecycleEdges, MovingOrDestroyingItselfWhileWakingSkipsNothing) {
  // Each misbehaving part stands in front of a well-behaved one. A plain index loop would miss the
  // second: when entry 0 leaves, entry 1 moves into its place and the loop goes on with index 1.
  auto tpl = engine::ObjectTemplate::Build([this] {
    auto root = std::make_unique<SceneObject>("Root");
    root->AddComponent<DestroysItselfNow>();
    root->AddComponent<Recorder>("root", &calls);
    root->CreateChild("Leaver").AddComponent<LeavesItsParent>();
    root->CreateChild("Stayer").AddComponent<Recorder>("stayer", &calls);
    return root;
  });
  SceneObject& copy = eng.Instantiate(*tpl);
  EXPECT_EQ(calls, (std::vector<std::string>{"root.OnWake", "root.OnEnabled", "stayer.OnWake", "stayer.OnEnabled"}));
  // One child is left because Leaver became a root, and one component because the first destroyed
  // itself. The active scene therefore has two roots, the copy and Leaver.
  EXPECT_EQ(copy.Children().size(), 1u);
  EXPECT_EQ(copy.Components().size(), 1u);
  EXPECT_EQ(eng.ActiveScene().Roots().size(), 2u);
}

// The boot object pattern: a root that moves itself to the persistent scene while its scene wakes.
TEST_F(LifecycleEdges, ARootKeepingItselfAcrossScenesWhileWakingSkipsNoOtherRoot) {
  auto scene = std::make_unique<engine::Scene>("Boot");
  scene->CreateObject("Boot").AddComponent<KeepsItself>();
  scene->CreateObject("Next").AddComponent<Recorder>("next", &calls);
  // Boot is the first root and leaves while it wakes, which would shift Next into a place already
  // visited. Both scenes end up with one root.
  eng.ActivateSingle(std::move(scene));
  EXPECT_EQ(calls, (std::vector<std::string>{"next.OnWake", "next.OnEnabled"}));
  EXPECT_EQ(eng.PersistentScene().Roots().size(), 1u);
  EXPECT_EQ(eng.ActiveScene().Roots().size(), 1u);
}

TEST_F(LifecycleEdges, DestroyingPartOfATemplateIsRefused) {
  SceneObject detached("T");
  Recorder& part = detached.AddComponent<Recorder>("part", &calls);
  // Both the object and a component of it are refused with one logged error each, hence the count
  // of two.
  engine::Destroy(detached);
  engine::Destroy(part);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 2u);
  // Gives a destruction that had been queued in spite of the error the chance to show itself.
  driver.Step();
  EXPECT_TRUE(detached.IsAlive());
  EXPECT_EQ(detached.GetComponent<Recorder>(), &part);
  EXPECT_TRUE(calls.empty());
}

// Destroying inside a frame callback, itself or a sibling still due a call, is safe.
TEST_F(LifecycleEdges, DestroyNowInsideOnFrameSkipsTheDestroyedAndKeepsOthers) {
  SceneObject& a = Make("A");
  Recorder& killer = Rec(a, "killer", true);
  SceneObject& b = Make("B");
  Rec(b, "b", true);
  Rec(Make("C"), "c", true);
  killer.onFrame = [&](Recorder& self) {
    // B has had OnFirstFrame but not OnFrame, so its entry in the frame's remaining calls must be
    // dropped while C's is kept.
    if (b.IsAlive()) engine::DestroyNow(b);
    // The last statement of the hook, so it uses neither its captures nor self after its own
    // component is destroyed.
    engine::DestroyNow(self.Object());
  };
  driver.Step();
  const std::vector<std::string> expected = {"killer.OnWake",  "killer.OnEnabled", "b.OnWake",        "b.OnEnabled",
                                             "c.OnWake",       "c.OnEnabled",      "killer.OnFirstFrame",
                                             "b.OnFirstFrame", "c.OnFirstFrame",   "killer.OnFrame",  "b.OnDisabled",
                                             "b.OnDestroyed",  "killer.OnDisabled", "killer.OnDestroyed", "c.OnFrame"};
  EXPECT_EQ(calls, expected);
}

}  // namespace

namespace engine_test {
namespace {

// Calls a hook when disabled, after recording it.
class DisableHook : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> onDisabled;

 protected:
  void OnDisabled() override {
    // Recording first puts this component's entry ahead of anything the hook causes.
    Recorder::OnDisabled();
    if (onDisabled) onDisabled();
  }
};

TEST_F(EngineTest, DeactivationSurvivesCallbacksThatChangeTheTree) {
  auto& root = Make("Root");
  auto& x = Rec(root, "X");
  auto& a = root.AddComponent<DisableHook>("A", &calls);
  Rec(root, "C");
  auto& moved = Make("Moved", &root);
  auto& m = moved.AddComponent<DisableHook>("M", &calls);
  auto& child = Make("Child", &root);
  Rec(child, "D");
  auto& elsewhere = Make("Elsewhere");
  // A destroys a component already passed; M moves its own object out of the tree.
  a.onDisabled = [&] { engine::DestroyNow(x); };
  // Elsewhere is active, so the move makes M active again and it logs OnEnabled in the middle of
  // the deactivation. Child comes after Moved and must still be reached, though its position in
  // the list has changed.
  m.onDisabled = [&] { moved.SetParent(&elsewhere); };
  // Drops the wake and enable entries from building the tree.
  calls.clear();
  // X has been disabled by the time A's hook destroys it, so it gets OnDestroyed without a second
  // OnDisabled, and C, which follows A, is not skipped.
  root.SetActive(false);
  EXPECT_EQ(calls, (CallLog{"X.OnDisabled", "A.OnDisabled", "X.OnDestroyed", "C.OnDisabled", "M.OnDisabled",
                            "M.OnEnabled", "D.OnDisabled"}));
}

TEST_F(EngineTest, DestructionSurvivesCallbacksThatChangeTheTree) {
  auto& root = Make("Root");
  auto& x = Rec(root, "X");
  auto& a = root.AddComponent<DisableHook>("A", &calls);
  Rec(root, "C");
  a.onDisabled = [&] { engine::DestroyNow(x); };
  calls.clear();
  // X is destroyed by the hook during the disabling pass, so the destroying pass that follows must
  // leave it out: it logs A and C, and X appears once.
  engine::DestroyNow(root);
  EXPECT_EQ(calls, (CallLog{"X.OnDisabled", "A.OnDisabled", "X.OnDestroyed", "C.OnDisabled", "A.OnDestroyed",
                            "C.OnDestroyed"}));
}

}  // namespace
}  // namespace engine_test

// ---------------------------------------------------------------- phases by override

namespace {

// Overrides no phase, so it must add nothing to the frame, wherever it stands among the others.
class Quiet : public engine::Component {};
// Its phases come from a class between it and the base.
class Loud : public Quiet {
 public:
  explicit Loud(engine_test::CallLog* log) : log(log) {}
  engine_test::CallLog* log;

 protected:
  void OnFrame() override { log->push_back("loud.OnFrame"); }
};
// Has no override of its own, only the inherited one, and must still be called. It logs the same
// "loud.OnFrame" as its base.
class Louder : public Loud {
 public:
  using Loud::Loud;
};

TEST_F(EngineTest, OnlyOverriddenPhasesRunAndInEnableOrder) {
  SceneObject& o = Make("O");
  o.AddComponent<Quiet>();
  Rec(o, "a", true);
  o.AddComponent<Loud>(&calls);
  o.AddComponent<Quiet>();
  driver.Step();
  // Enabled after "a" and Loud but before "b". Since calls follow the order of enabling and not
  // the object, "b" runs last although it shares its object with "a".
  Make("Late").AddComponent<Louder>(&calls);
  Rec(o, "b", true);
  // Drops the first step, so the list holds two frames: "b.OnFirstFrame" once, then a, loud, loud,
  // b in each.
  calls.clear();
  driver.Step();
  driver.Step();
  EXPECT_EQ(calls, (engine_test::CallLog{"b.OnFirstFrame", "a.OnFrame", "loud.OnFrame", "loud.OnFrame", "b.OnFrame", "a.OnFrame",
                            "loud.OnFrame", "loud.OnFrame", "b.OnFrame"}));
}

}  // namespace

// ---------------------------------------------------------------- subscriptions end with their component

namespace {

using engine::SceneObject;
using engine_test::CallLog;
using engine_test::EngineTest;

struct Announcer {
  engine::Event<Announcer> said;
  // Const, so a component that holds the announcer through a pointer to const can still raise the
  // event.
  void Say() const { said.Raise(); }
};

// Keeps one subscription as a member and others outside its own memory: in a vector that grows
// (its handles move), in a map and on the heap, all made through the component.
class Listener : public engine::Component {
 public:
  // The const_cast is valid only for an announcer that is not itself declared const, as is the
  // case for the fixture's. The lambdas write this->log because the parameter of the same name
  // hides the member.
  Listener(const Announcer& announcer, CallLog* log) : log(log) {
    auto& said = const_cast<Announcer&>(announcer).said;
    heard = said.Subscribe([this] { this->log->push_back("heard"); });
    for (int i = 0; i < 3; ++i) listed.push_back(Subscribe(said, [this] { this->log->push_back("listed"); }));
    keyed.emplace(1, Subscribe(said, [this] { this->log->push_back("keyed"); }));
    // Tie binds a subscription that already exists to the component, where Subscribe makes and
    // binds it in one call.
    boxed = std::make_unique<engine::Subscription>(Tie(said.Subscribe([this] { this->log->push_back("boxed"); })));
  }
  CallLog* log;
  engine::Subscription heard;
  std::vector<engine::Subscription> listed;
  std::map<int, engine::Subscription> keyed;
  std::unique_ptr<engine::Subscription> boxed;
};

// Handlers run in the order in which they subscribed, so this follows the constructor of Listener.
const CallLog kAllHeard{"heard", "listed", "listed", "listed", "keyed", "boxed"};

// Speaks while it is destroyed, after the listener before it on the object.
class SaysOnDestroyed : public engine::Component {
 public:
  explicit SaysOnDestroyed(const Announcer& announcer) : announcer(&announcer) {}
  const Announcer* announcer;

 protected:
  // Speaks in the middle of the destruction. A subscription of the listener that was still
  // standing here would add to the log and fail the comparison that follows.
  void OnDestroyed() override { announcer->Say(); }
};

struct EndCase {
  const char* name;
  std::function<void(EngineTest&, SceneObject&, Listener&)> destroy;
  // Whether the listener still hears the announcer between the destroy call and the end of the
  // frame.
  bool heardBeforeFrameEnds;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SubscriptionsEnd : public EngineTest, public ::testing::WithParamInterface<EndCase> {
 public:
  Announcer announcer;
};

TEST_P(SubscriptionsEnd, WhenTheirComponentIsDestroyed) {
  SceneObject& parent = Make("Parent");
  SceneObject& o = Make("Listener", &parent);
  Listener& listener = o.AddComponent<Listener>(announcer, &calls);
  // Added after the listener, so when the whole object goes its OnDestroyed runs once the
  // listener's turn is over.
  o.AddComponent<SaysOnDestroyed>(announcer);
  announcer.Say();
  // Proves that all six subscriptions work to begin with; otherwise the silence later on would
  // prove nothing.
  ASSERT_EQ(calls, kAllHeard);
  calls.clear();
  GetParam().destroy(*this, o, listener);
  announcer.Say();
  // After an immediate destruction the log must be empty at once. The subscriptions can't wait for
  // the component's memory to be freed, which happens in a later step.
  EXPECT_EQ(calls, GetParam().heardBeforeFrameEnds ? kAllHeard : CallLog{});
  calls.clear();
  driver.Step();
  announcer.Say();
  // Covers two announcements in the deferred case: the one made during the destruction at the end
  // of the step and the one made after it.
  EXPECT_EQ(calls, CallLog{});
  // Ended subscriptions must also leave the event's own list and not just stay silent in it.
  EXPECT_FALSE(announcer.said.HasSubscribers());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubscriptionsEnd,
    ::testing::Values(
        EndCase{"DestroyNowOfTheObject", [](EngineTest&, SceneObject& o, Listener&) { engine::DestroyNow(o); }, false},
        EndCase{"DestroyNowOfAParent",
                [](EngineTest&, SceneObject& o, Listener&) { engine::DestroyNow(*o.Parent()); }, false},
        EndCase{"DestroyNowOfTheComponent", [](EngineTest&, SceneObject&, Listener& l) { engine::DestroyNow(l); }, false},
        EndCase{"SceneUnload",
                [](EngineTest& t, SceneObject&, Listener&) { t.eng.ActivateSingle(std::make_unique<engine::Scene>("Next")); },
                false},
        // A deferred destroy leaves the component whole until the end of the frame.
        EndCase{"DeferredDestroy", [](EngineTest&, SceneObject& o, Listener&) { engine::Destroy(o); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
