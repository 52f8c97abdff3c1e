/*
 * Checks what Instantiate carries over from a tree of objects to its copy. The table in
 * kRemapCases wires the references of a Holder in an original tree; CloneRemap then clones that
 * tree and compares what the copy's Holder reads with the expected addresses, once for a detached
 * original and once for a live one. The Cloning tests cover the rest: subscriptions and routines
 * that must not be shared, templates that stay asleep, a copy that fails part way, and placement
 * under a parent.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/async/Routine.h"
#include "engine/core/Scene.h"

namespace {

using engine::EngineObject;
using engine::Ref;
using engine::SceneObject;
using engine_test::EngineTest;
using engine_test::Recorder;

struct ITarget {
  // The virtual destructor makes the interface polymorphic, which the dynamic_cast in the
  // RefThroughAnInterface case needs to get from ITarget back to EngineObject.
  virtual ~ITarget() = default;
};

class Target : public engine::Component, public ITarget {};

// Declares no copy operations, so what a member-wise copy leaves in a field is decided by that
// field's type.
class Holder : public engine::Component {
 public:
  Ref<SceneObject> object;
  Ref<engine::Transform> transform;
  Ref<Target> component;
  Ref<ITarget> target;  // through an interface that is not an engine object
  std::vector<Ref<Target>> list;
  engine::Subscription subscription;
  engine::RoutineHandle routine;
};

// Root(t) > [Child(holder, t)] [Sibling(t)]
struct Tree {
  SceneObject* root;
  SceneObject* child;
  SceneObject* sibling;
  // Dereferences without a check, so the tree must have been through Populate or be a copy of one
  // that has.
  Holder& holder() const { return *child->GetComponent<Holder>(); }
  // Finds the children by name, which lets the same view describe an original and its copy.
  static Tree Of(SceneObject& root) { return {&root, root.FindChild("Child"), root.FindChild("Sibling")}; }
};

// Puts a Target on all three objects, so a reference to the wrong one shows up as a different
// address. On Child the Holder comes before the Target, so the same-object case refers to a
// component further down the list.
void Populate(SceneObject& root) {
  root.AddComponent<Target>();
  SceneObject& child = root.CreateChild("Child");
  child.AddComponent<Holder>();
  child.AddComponent<Target>();
  root.CreateChild("Sibling").AddComponent<Target>();
}

using Pointers = std::vector<const EngineObject*>;

struct RemapCase {
  const char* name;
  // Wires the original's holder; `outside` is a live object outside the tree.
  std::function<void(const Tree& original, SceneObject& outside)> wire;
  // Returns addresses in the common base type, so one comparison serves object, transform,
  // component and vector cases.
  std::function<Pointers(const Holder&)> read;
  std::function<Pointers(const Tree& copy, SceneObject& outside)> expected;
};

const EngineObject* TargetOf(SceneObject* o) { return o->GetComponent<Target>(); }

const std::vector<RemapCase> kRemapCases = {
    {"RefToAnotherObjectInsidePointsAtTheCopy",
     [](const Tree& o, SceneObject&) { o.holder().object = o.sibling; },
     [](const Holder& h) { return Pointers{h.object.Get()}; },
     [](const Tree& c, SceneObject&) { return Pointers{c.sibling}; }},
    {"RefOutsideTheTreeStays",
     [](const Tree& o, SceneObject& outside) { o.holder().object = &outside; },
     [](const Holder& h) { return Pointers{h.object.Get()}; },
     [](const Tree&, SceneObject& outside) { return Pointers{&outside}; }},
    {"RefToTheRootPointsAtTheCopiedRoot",
     [](const Tree& o, SceneObject&) { o.holder().object = o.root; },
     [](const Holder& h) { return Pointers{h.object.Get()}; },
     [](const Tree& c, SceneObject&) { return Pointers{c.root}; }},
    {"RefToATransformInside",
     [](const Tree& o, SceneObject&) { o.holder().transform = &o.sibling->GetTransform(); },
     [](const Holder& h) { return Pointers{h.transform.Get()}; },
     [](const Tree& c, SceneObject&) { return Pointers{&c.sibling->GetTransform()}; }},
    {"RefToAComponentOnTheSameObject",
     [](const Tree& o, SceneObject&) { o.holder().component = o.child->GetComponent<Target>(); },
     [](const Holder& h) { return Pointers{h.component.Get()}; },
     [](const Tree& c, SceneObject&) { return Pointers{TargetOf(c.child)}; }},
    {"RefThroughAnInterface",
     [](const Tree& o, SceneObject&) { o.holder().target = o.sibling->GetComponent<Target>(); },
     [](const Holder& h) { return Pointers{dynamic_cast<const EngineObject*>(h.target.Get())}; },
     [](const Tree& c, SceneObject&) { return Pointers{TargetOf(c.sibling)}; }},
    {"RefsInAVectorMember",
     [](const Tree& o, SceneObject& outside) {
       // Mixes the outcomes in one vector to check that they are decided per element and keep
       // their places: {outside, root, sibling, null} must become {outside, copied root, copied
       // sibling, null}.
       o.holder().list = {outside.GetComponent<Target>(), o.root->GetComponent<Target>(),
                          o.sibling->GetComponent<Target>(), nullptr};
     },
     [](const Holder& h) {
       Pointers out;
       for (auto& r : h.list) out.push_back(r.Get());
       return out;
     },
     [](const Tree& c, SceneObject& outside) { return Pointers{TargetOf(&outside), TargetOf(c.root), TargetOf(c.sibling), nullptr}; }},
    {"RefToADestroyedObjectStaysEmptyThoughItsMemoryIsReused",
     [](const Tree& o, SceneObject&) {
       // The reference is made while the object lives and then outlasts it. If cloning matched
       // references by raw address, the new child "Late" could be taken for the old target and the
       // copy would come out pointing at it.
       SceneObject& gone = engine::SceneObject::Create("Gone");
       o.holder().object = &gone;
       engine::DestroyNow(gone);
       engine::Engine::Current().Step(0.01f);  // frees it
       o.root->CreateChild("Late");            // likely at the freed address
     },
     [](const Holder& h) { return Pointers{h.object.Get()}; },
     [](const Tree&, SceneObject&) { return Pointers{nullptr}; }},
};

void PrintTo(const RemapCase& c, std::ostream* os) { *os << c.name; }

class CloneRemap : public EngineTest, public ::testing::WithParamInterface<RemapCase> {};

// The outside object is shared by both passes, while the tree is built and wired afresh in each.
TEST_P(CloneRemap, FromATemplateAndFromALiveObject) {
  const RemapCase& c = GetParam();
  SceneObject& outside = Make("Outside");
  outside.AddComponent<Target>();
  for (bool live : {false, true}) {
    SCOPED_TRACE(live ? "live original" : "template");
    // Owns the original of the template pass until the end of that pass, so it is still there when
    // its references are read again after the clone.
    std::unique_ptr<SceneObject> detached;
    SceneObject* root;
    if (live) {
      root = &Make("Root");
    } else {
      // An object constructed directly belongs to no scene, unlike one from Make.
      detached = std::make_unique<SceneObject>("Root");
      root = detached.get();
    }
    Populate(*root);
    const Tree original = Tree::Of(*root);
    c.wire(original, outside);
    const Pointers before = c.read(original.holder());

    SceneObject& copy = eng.Instantiate(*root);
    const Tree copied = Tree::Of(copy);
    // The expectation is worked out from the copy's own tree, so a reference left pointing into
    // the original fails here.
    EXPECT_EQ(c.read(copied.holder()), c.expected(copied, outside));
    EXPECT_EQ(c.read(original.holder()), before) << "the original's references are untouched";
  }
}

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CloneRemap, ::testing::ValuesIn(kRemapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Suspends once per frame and does not finish by itself, so the routine is still counted and
// running when the test looks.
engine::Routine Forever() {
  for (;;) co_await engine::WaitForFrame{};
}

class Cloning : public EngineTest {};

struct Pinger {
  engine::Event<Pinger> ping;
  void Ping() { ping.Raise(); }
};

TEST_F(Cloning, SubscriptionsAndRoutinesCopyAsEmpty) {
  Pinger pinger;
  auto& ping = pinger.ping;
  int pings = 0;
  SceneObject& root = Make("Root");
  Populate(root);
  Holder& h = Tree::Of(root).holder();
  h.subscription = ping.Subscribe([&] { ++pings; });
  h.routine = h.StartRoutine(Forever());
  ASSERT_TRUE(h.routine);

  // Cloned while the original has a live subscription and a running routine, the state in which a
  // plain copy of the handles would give both an extra owner.
  Holder& copy = Tree::Of(eng.Instantiate(root)).holder();
  EXPECT_FALSE(copy.subscription.Active());
  EXPECT_FALSE(copy.routine);
  EXPECT_EQ(eng.Routines().Count(), 1u);
  // The copy's handle is empty, so this call must leave the running routine alone.
  copy.StopRoutine(copy.routine);
  EXPECT_TRUE(eng.Routines().IsRunning(h.routine)) << "the copy cannot stop the original's routine";
  pinger.Ping();
  // A subscription copied along with the component would have run the same lambda again and made
  // this 2.
  EXPECT_EQ(pings, 1);
  EXPECT_TRUE(h.subscription.Active());
}

TEST_F(Cloning, TemplatesNeverWakeAndCanBeRead) {
  auto tpl = engine::ObjectTemplate::Build([this] {
    auto root = std::make_unique<SceneObject>("Enemy");
    root->AddComponent<Recorder>("tpl", &calls);
    root->CreateChild("Gun").AddComponent<Target>();
    return root;
  });
  SceneObject& a = eng.Instantiate(*tpl);
  // Renamed after Instantiate has returned, so this copy's wake and enable entries still read
  // "tpl" and its later first-frame entry reads "second". The copies write to the same log because
  // the Recorder holds it by raw pointer.
  eng.Instantiate(*tpl).GetComponent<Recorder>()->name = "second";
  driver.Step(3);
  a.SetActive(false);
  a.SetActive(true);

  Recorder& prototype = *tpl->GetComponent<Recorder>();
  EXPECT_FALSE(prototype.HasWoken());
  EXPECT_FALSE(tpl->Root().IsLive());
  EXPECT_EQ(prototype.name, "tpl");
  EXPECT_NE(tpl->Root().FindComponentInChildren<Target>(true), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"tpl.OnWake", "tpl.OnEnabled", "tpl.OnWake", "tpl.OnEnabled",
                                             "tpl.OnFirstFrame", "second.OnFirstFrame", "tpl.OnDisabled",
                                             "tpl.OnEnabled"}));
}

class Unclonable : public engine::Component {
 public:
  // Declaring the copy constructor below, even as deleted, suppresses the implicit default one.
  Unclonable() = default;
  Unclonable(const Unclonable&) = delete;
};

// The component that can't be copied sits on the child, so the failure comes from inside the tree
// and not from its root. The original is detached, so an empty root list means that no partial
// copy was left in the scene.
TEST_F(Cloning, AComponentWithoutACopyFailsTheWholeInstantiate) {
  SceneObject root("Root");
  root.CreateChild("Child").AddComponent<Unclonable>();
  EXPECT_THROW(eng.Instantiate(root), std::logic_error);
  EXPECT_TRUE(eng.ActiveScene().Roots().empty());
}

TEST_F(Cloning, InstantiatePlacement) {
  SceneObject& parent = Make("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
  SceneObject original("Original");
  original.GetTransform().SetLocalPosition({1, 2, 3});

  engine::InstantiateOptions underParent;
  underParent.parent = &parent.GetTransform();
  // By default the local values are kept: (1, 2, 3) under a parent at x = 10 with scale 2 lies at
  // (12, 4, 6) in the world.
  SceneObject& local = eng.Instantiate(original, underParent);
  EXPECT_EQ(local.Parent(), &parent);
  EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));

  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-5f; };
  underParent.worldPositionStays = true;
  // Keeping the world position instead needs a local position of (-4.5, 1, 1.5), which is why the
  // comparison allows for rounding.
  EXPECT_TRUE(near(eng.Instantiate(original, underParent).GetTransform().Position(), {1, 2, 3}));

  // An explicit position replaces the original's and is read in world space here;
  // worldPositionStays is still set from the step before.
  underParent.position = glm::vec3(0, 5, 0);
  EXPECT_TRUE(near(eng.Instantiate(original, underParent).GetTransform().Position(), {0, 5, 0}));

  SceneObject& root = eng.Instantiate(original);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(root.GetScene(), &eng.ActiveScene());
}

}  // namespace
