/*
 * Checks how components are found and how objects keep their placement when they change parents.
 * The Lookups tests search one small tree, built in SetUp with an inactive branch, by class and by
 * interface, down through children and across scenes. The Reparenting cases record an object's
 * placement, move it, and compare the world or the local values. The last test fixes the axis
 * order of the Euler angle functions. Search results depend on the order of children, so a change
 * to the tree in SetUp changes the expected labels.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneWakeHook.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::SceneObject;
using engine_test::EngineTest;

struct ILabelled {
  virtual ~ILabelled() = default;
  virtual std::string Label() const = 0;
};

class Badge : public engine::Component, public ILabelled {
 public:
  explicit Badge(std::string id) : id(std::move(id)) {}
  std::string Label() const override { return id; }
  std::string id;
};

class Other : public engine::Component {};

// Keeps the order of the search result, so comparing labels checks the order as well as the
// selection.
std::vector<std::string> Labels(const std::vector<Badge*>& marks) {
  std::vector<std::string> out;
  for (auto* m : marks) out.push_back(m->id);
  return out;
}

class Lookups : public EngineTest {
 protected:
  // P > [X > Xa(xa)] [Y(y) > [Z inactive (z) > Za(za)] [W(w)]]
  void SetUp() override {
    p = &Make("P");
    SceneObject& x = Make("X", p);
    Make("Xa", &x).AddComponent<Badge>("xa");
    y = &Make("Y", p);
    y->AddComponent<Badge>("y");
    z = &Make("Z", y);
    z->AddComponent<Badge>("z");
    Make("Za", z).AddComponent<Badge>("za");
    // Only Z's own flag is cleared. Za stays switched on itself and is inactive through its
    // parent, so the two cover both ways of being inactive.
    z->SetActive(false);
    Make("W", y).AddComponent<Badge>("w");
  }
  SceneObject* p = nullptr;
  SceneObject* y = nullptr;
  SceneObject* z = nullptr;
};

TEST_F(Lookups, GetComponentByClassAndByInterface) {
  SceneObject& o = Make("O");
  o.AddComponent<Other>();
  Badge& m = o.AddComponent<Badge>("m");
  // Twice: the first lookup per pair of classes learns the answer, the second uses it.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(o.GetComponent<Badge>(), &m);
    // The interface is a second base class, so its pointer may differ from the address of the
    // Badge. The lookup must return the adjusted pointer, not the component's address under
    // another type.
    EXPECT_EQ(o.GetComponent<ILabelled>(), static_cast<ILabelled*>(&m));
    EXPECT_EQ(o.GetComponent<ILabelled>()->Label(), "m");
    // A lookup that starts from a component searches the object it sits on.
    EXPECT_EQ(m.GetComponent<Other>(), o.Components().front().get());
    EXPECT_EQ(o.GetComponent<engine::SceneWakeHook>(), nullptr);
    EXPECT_EQ(o.GetComponents<engine::Component>().size(), 2u);
    EXPECT_EQ(o.GetComponents<ILabelled>().size(), 1u);
  }
}

TEST_F(Lookups, FindInChildrenIsSelfFirstThenDepthFirstInChildOrder) {
  EXPECT_EQ(p->FindComponentInChildren<Badge>()->id, "xa");  // depth-first: X's subtree before Y
  EXPECT_EQ(y->FindComponentInChildren<Badge>()->id, "y");   // self first
  // The inactive branch is left out without ending the search: W, which comes after it, is still
  // found. With true, z and za appear in their place between y and w.
  EXPECT_EQ(Labels(p->FindComponentsInChildren<Badge>()), (std::vector<std::string>{"xa", "y", "w"}));
  EXPECT_EQ(Labels(p->FindComponentsInChildren<Badge>(true)), (std::vector<std::string>{"xa", "y", "z", "za", "w"}));
  EXPECT_EQ(p->FindComponentInChildren<ILabelled>()->Label(), "xa");
}

TEST_F(Lookups, InactiveObjectsAreFoundOnlyWhenAsked) {
  // The starting object gets no exception: a search from an inactive object finds nothing, not
  // even its own component.
  EXPECT_EQ(z->FindComponentInChildren<Badge>(), nullptr);
  EXPECT_EQ(z->FindComponentInChildren<Badge>(true)->id, "z");
  EXPECT_EQ(z->FindChild("Za")->FindComponentInChildren<Badge>(), nullptr);  // inactive in the tree
  EXPECT_EQ(z->FindChild("Za")->FindComponentInChildren<Badge>(true)->id, "za");
}

TEST_F(Lookups, FindFirstActiveSearchesLoadedScenesThenThePersistentOne) {
  EXPECT_EQ(eng.FindFirstActive<Badge>()->id, "xa");
  EXPECT_EQ(eng.FindFirstActive<Other>(), nullptr);

  SceneObject& kept = Make("Kept");
  kept.AddComponent<Other>();
  engine::KeepAcrossScenes(kept);
  // Sits in the active scene, which is searched first, but is inactive. The search must pass over
  // it and go on to the persistent scene.
  SceneObject& hidden = Make("Hidden");
  hidden.AddComponent<Other>();
  hidden.SetActive(false);
  EXPECT_EQ(engine::FindFirstActive<Other>(), kept.GetComponent<Other>());
  // The three are xa, y and w; z and za are inactive.
  EXPECT_EQ(eng.FindAllActive<Badge>().size(), 3u);

  // Destroys the fixture's tree, so p, y and z must not be used from here on.
  eng.ActivateSingle(std::make_unique<engine::Scene>("Menu"));
  EXPECT_EQ(engine::ActiveSceneName(), "Menu");
  EXPECT_EQ(eng.FindFirstActive<Badge>(), nullptr);
  EXPECT_EQ(eng.FindFirstActive<Other>(), kept.GetComponent<Other>());
}

// ---------------------------------------------------------------- reparenting

struct Placement {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

Placement World(const engine::Transform& t) { return {t.Position(), t.Rotation(), t.LossyScale()}; }
Placement Local(const engine::Transform& t) { return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()}; }

void ExpectNear(const Placement& a, const Placement& b) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(a.position[i], b.position[i], 1e-4f) << "position " << i;
    EXPECT_NEAR(a.scale[i], b.scale[i], 1e-4f) << "scale " << i;
  }
  // A quaternion and its negative describe the same rotation, so the dot product of equal
  // rotations can be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(a.rotation, b.rotation)), 1.0f, 1e-5f) << "rotation";
}

// The axis needs a length above zero because it is normalized. One scale serves all three axes,
// since unequal scales under a rotated parent give a shear that position, rotation and scale can't
// express.
void Place(engine::Transform& t, glm::vec3 pos, float degrees, glm::vec3 axis, float scale) {
  t.SetLocalPosition(pos);
  t.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
  t.SetLocalScale(glm::vec3(scale));
}

struct ReparentCase {
  const char* name;
  bool startUnderP;
  enum { ToP, ToQ, ToRoot } target;
  bool keepWorld;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class Reparenting : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparenting, KeepsWorldPlacementUnlessToldToKeepTheLocalOne) {
  const ReparentCase& c = GetParam();
  SceneObject& p = Make("P");
  Place(p.GetTransform(), {1, 2, 3}, 90, {0, 1, 0}, 2.0f);
  SceneObject& q = Make("Q", &p);  // nested, so its world placement compounds
  Place(q.GetTransform(), {-4, 0, 1}, 45, {1, 0, 1}, 0.5f);
  SceneObject& x = Make("X", c.startUnderP ? &p : nullptr);
  Place(x.GetTransform(), {5, 0, -2}, 30, {1, 0, 0}, 3.0f);

  // Both placements are taken before the move; afterwards one of them is the reference.
  const Placement world = World(x.GetTransform());
  const Placement local = Local(x.GetTransform());
  engine::Transform* target = c.target == ReparentCase::ToP ? &p.GetTransform()
                              : c.target == ReparentCase::ToQ ? &q.GetTransform()
                                                              : nullptr;
  // With keepWorld the local values are recomputed. Moving X from P to Q, its world scale is 2 * 3
  // = 6 and that of Q is 2 * 0.5 = 1, so its local scale has to change from 3 to 6.
  x.GetTransform().SetParent(target, c.keepWorld);

  EXPECT_EQ(x.GetTransform().Parent(), target);
  if (c.keepWorld) {
    ExpectNear(World(x.GetTransform()), world);
  } else {
    ExpectNear(Local(x.GetTransform()), local);
  }
  if (!target) {
    // An object without a parent joins the end of the active scene's root list.
    EXPECT_EQ(eng.ActiveScene().Roots().back().get(), &x);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparenting,
                         ::testing::Values(ReparentCase{"RootToParentKeepWorld", false, ReparentCase::ToP, true},
                                           ReparentCase{"RootToParentKeepLocal", false, ReparentCase::ToP, false},
                                           ReparentCase{"RootToNestedKeepWorld", false, ReparentCase::ToQ, true},
                                           ReparentCase{"ChildToNestedKeepWorld", true, ReparentCase::ToQ, true},
                                           ReparentCase{"ChildToRootKeepWorld", true, ReparentCase::ToRoot, true},
                                           ReparentCase{"ChildToRootKeepLocal", true, ReparentCase::ToRoot, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lookups, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  SceneObject& o = Make("O");
  o.AddComponent<engine_test::Recorder>("o", &calls);
  o.SetParent(z);
  // Coming back to an active place enables the component again without a second OnWake.
  o.SetParent(nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"o.OnWake", "o.OnEnabled", "o.OnDisabled", "o.OnEnabled"}));
  // Z is a child of Y, so this would close a loop in the tree; it is refused with an exception.
  EXPECT_THROW(y->SetParent(z), std::invalid_argument);  // into its own child
}

}  // namespace

namespace {

TEST(EulerAngles, ApplyZThenXThenYAndReadBackInZeroTo360) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 expectedForward;  // where +Z points afterwards
  };
  // For {30, 90, 0}, the X turn takes +Z to (0, -0.5, 0.866) and the Y turn then moves the Z part
  // onto X, giving (0.866, -0.5, 0).
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},
      {{0, 0, 90}, {0, 0, 1}},
      {{30, 90, 0}, {std::cos(glm::radians(30.0f)), -0.5f, 0}},
      {{0, -90, 0}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    glm::quat q = engine::EulerRotation(c.degrees);
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f[i], c.expectedForward[i], 1e-5f) << c.degrees.x << "," << c.degrees.y;
    glm::vec3 back = engine::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations and not angles, because different triples can describe the same rotation.
    // At X = 90, for instance, the Y and Z turns act about the same axis.
    glm::quat again = engine::EulerRotation(back);
    EXPECT_NEAR(std::abs(glm::dot(again, q)), 1.0f, 1e-5f);
  }
  // Z is applied before X.
  glm::quat q = engine::EulerRotation({90, 0, 90});
  // Z first takes +X to +Y, and the X turn then takes it to +Z, so the result is (0, 0, 1). In the
  // other order the X turn would leave +X alone and Z would give (0, 1, 0).
  glm::vec3 right = q * glm::vec3(1, 0, 0);
  glm::vec3 expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                       (glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) * glm::vec3(1, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(right[i], expected[i], 1e-5f);
}

}  // namespace
