/*
 * Steps small scenes of colliders through the physics and checks which contact callbacks come out,
 * for whom and in what order. Probe components append lines such as "Sword.TriggerBegin(Gate)" to
 * the shared `calls` list, and a test typically builds its scene, changes something, steps, and
 * compares the calls of that step with an exact list. Order is part of the contract: in a pair the
 * collider created first is told first, so the order of the Box calls in a test decides the
 * expected text. The parameterised suites run one scene over a table of cases, and the last test
 * checks a long run of moving boxes against overlaps computed directly.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Physics;
using engine::SceneObject;
using physics_test::Body;
using physics_test::PhysicsTest;
using physics_test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ContactTest = PhysicsTest;

// Walks one contact through its whole life. The boxes are one unit wide, so they overlap while
// their centres are less than 1 apart: at -2.25 there is a gap of 1.25, at -0.75 an overlap of
// 0.25. End is reported once, in the first step without overlap, and a later return starts with
// Begin, not Stay.
TEST_F(ContactTest, BeginStayEndFollowTheOverlapAcrossSteps) {
  SceneObject& sword = Box("Sword", {-3.0f, 0, 0}, Body::Kinematic, true);
  Box("Gate", {0, 0, 0}, Body::None, true);
  // Moves the sword and runs the physics once, returning only the calls made by that step.
  auto moveTo = [&](float x) {
    sword.GetTransform().SetPosition({x, 0, 0});
    return Step();
  };
  EXPECT_THAT(moveTo(-2.25f), IsEmpty());
  EXPECT_THAT(moveTo(-0.75f), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  EXPECT_THAT(moveTo(0.0f), ElementsAre("Sword.TriggerStay(Gate)", "Gate.TriggerStay(Sword)"));
  EXPECT_THAT(moveTo(0.75f), ElementsAre("Sword.TriggerStay(Gate)", "Gate.TriggerStay(Sword)"));
  EXPECT_THAT(moveTo(1.5f), ElementsAre("Sword.TriggerEnd(Gate)", "Gate.TriggerEnd(Sword)"));
  EXPECT_THAT(moveTo(2.25f), IsEmpty());
  EXPECT_THAT(moveTo(0.5f), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
}

TEST_F(ContactTest, StepsFollowScaledTime) {
  Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  Box("Gate", {0.5f, 0, 0}, Body::None, true);
  driver.SetFrameDelta(0.05f);  // 0.05 s a frame: 2, 3, 2, 3 ... steps of 0.02
  // The driver is used directly here, so the list is emptied by hand to hold only what the coming
  // frame adds.
  calls.clear();
  driver.Step();
  EXPECT_THAT(calls, ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)", "Sword.TriggerStay(Gate)",
                                 "Gate.TriggerStay(Sword)"));
  // With time standing still three whole frames run no physics step, so not even a Stay arrives
  // for the boxes that still overlap.
  engine::Time::SetTimeScale(0.0f);
  calls.clear();
  driver.Step(3);
  EXPECT_THAT(calls, IsEmpty());
  // The scale is set through a static call and not on an object of this test, so it is put back to
  // normal speed.
  engine::Time::SetTimeScale(1.0f);
}

// One combination of body kinds and trigger flags for two overlapping boxes, with the kind of
// contact it must give.
struct PairCase {
  const char* name;
  Body bodyA;
  bool triggerA;
  Body bodyB;
  bool triggerB;
  const char* expected;  // "Trigger", "Collision" or "" for no contact
};

class ContactPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Both boxes overlap by half a unit in each case, so only bodies and trigger flags decide the
// result. Without a rigid body on at least one side there is no contact at all; with one, a
// trigger on either side makes it a trigger contact, and two solids collide.
TEST_P(ContactPairTest, AContactNeedsARigidBodyAndTriggersMakeTriggerContacts) {
  const PairCase& c = GetParam();
  Box("A", {0, 0, 0}, c.bodyA, c.triggerA);
  Box("B", {0.5f, 0, 0}, c.bodyB, c.triggerB);
  // The kind becomes part of the callback name: "Trigger" gives "A.TriggerBegin(B)" and
  // "B.TriggerBegin(A)".
  std::string kind = c.expected;
  if (kind.empty()) EXPECT_THAT(Step(), IsEmpty());
  else EXPECT_THAT(Step(), ElementsAre("A." + kind + "Begin(B)", "B." + kind + "Begin(A)"));
}

// The three static cases stay silent even where a trigger is involved. A kinematic body is enough
// for a contact with a static collider, for solids as well as triggers.
INSTANTIATE_TEST_SUITE_P(ContactPairs, ContactPairTest,
                         ::testing::Values(PairCase{"StaticSolids", Body::None, false, Body::None, false, ""},
                                           PairCase{"StaticTriggers", Body::None, true, Body::None, true, ""},
                                           PairCase{"StaticTriggerOnSolid", Body::None, true, Body::None, false, ""},
                                           PairCase{"KinematicTriggerOnStatic", Body::Kinematic, true, Body::None,
                                                    false, "Trigger"},
                                           PairCase{"TriggerVersusTrigger", Body::Kinematic, true, Body::None, true,
                                                    "Trigger"},
                                           PairCase{"StaticTriggerOnKinematic", Body::None, true, Body::Kinematic,
                                                    false, "Trigger"},
                                           PairCase{"KinematicTriggers", Body::Kinematic, true, Body::Kinematic, true,
                                                    "Trigger"},
                                           PairCase{"KinematicSolidOnStatic", Body::Kinematic, false, Body::None,
                                                    false, "Collision"},
                                           PairCase{"DynamicSolidOnStatic", Body::Dynamic, false, Body::None, false,
                                                    "Collision"},
                                           PairCase{"DynamicInStaticTrigger", Body::Dynamic, false, Body::None, true,
                                                    "Trigger"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A contact is told first to the listeners on the collider's own object, in the order they were
// added, then to those on the object holding the body, then to the other side. The enabled flag of
// a listener does not matter for delivery. The gate is told of the sword, the object of the
// touching collider, and not of the player that owns the body.
TEST_F(ContactTest, ListenersOnTheBodysObjectAndDisabledListenersAreTold) {
  SceneObject& player = Box("Player", {0, 10, 0}, Body::Kinematic, false);  // its own box is far away
  SceneObject& sword = Make("Sword", &player);
  // The position is in world space: it brings the sword back to the origin although its parent
  // stands at y = 10, so only the sword's box can reach the gate.
  sword.GetTransform().SetPosition({0, 0, 0});
  sword.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  sword.AddComponent<Probe>("Sword", &calls);
  // Disabled until something touches it: the contact is what switches it on.
  auto& sleeper = sword.AddComponent<Probe>("Sleeper", &calls);
  sleeper.SetEnabled(false);
  sleeper.onTriggerBegin = [](Probe& self, engine::Collider&) { self.SetEnabled(true); };
  Box("Gate", {0.5f, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Sleeper.TriggerBegin(Gate)", "Player.TriggerBegin(Gate)",
                                  "Gate.TriggerBegin(Sword)"));
  EXPECT_TRUE(sleeper.Enabled());
  // Disabling the player's listener after the contact began must not silence it: its Stay still
  // comes.
  ProbeOf(player).SetEnabled(false);
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerStay(Gate)", "Sleeper.TriggerStay(Gate)", "Player.TriggerStay(Gate)",
                                  "Gate.TriggerStay(Sword)"));
}

// The boxes are 0.9 apart and 1 wide, so they sink 0.1 into each other. Each side gets a collision
// described from its own view, with the other side's collider, object and body, and normals
// pointing towards the receiver.
TEST_F(ContactTest, CollisionsTellTheOtherSideAndContactPoints) {
  Probe& a = ProbeOf(Box("A", {0, 0, 0}, Body::Kinematic));
  Probe& b = ProbeOf(Box("B", {0.9f, 0, 0}));
  EXPECT_THAT(Step(), ElementsAre("A.CollisionBegin(B)", "B.CollisionBegin(A)"));
  ASSERT_EQ(b.collisions.size(), 1u);
  // The collision that B receives carries the body of A, and its normal has x = +1 because it
  // points from A to B. The emptiness checks are ASSERTs, since `front()` on an empty vector is
  // undefined.
  EXPECT_EQ(b.collisions.front().rigidbody, a.GetComponent<engine::Rigidbody>());
  ASSERT_FALSE(b.collisions.front().contacts.empty());
  EXPECT_NEAR(b.collisions.front().contacts.front().normal.x, 1.0f, 1e-3f);
  ASSERT_EQ(a.collisions.size(), 1u);
  const engine::Collision& c = a.collisions.front();
  EXPECT_EQ(c.collider->Object().Name(), "B");
  EXPECT_EQ(c.object->Name(), "B");
  // B has no rigid body, so the field is null here; a handler has to check it before use.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.thisCollider->Object().Name(), "A");
  ASSERT_FALSE(c.contacts.empty());
  for (const auto& p : c.contacts) {
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // from B towards A
    // Separation is negative while the boxes penetrate: 0.9 - 1 = -0.1.
    EXPECT_NEAR(p.separation, -0.1f, 1e-3f);
    // A's right face is at 0.5 and B's left face at 0.4. The tolerance around the middle accepts a
    // point on either face or between them.
    EXPECT_NEAR(p.point.x, 0.45f, 0.06f);
  }
}

// Layers for two overlapping triggers, the pair of layers to ignore beforehand, and whether a
// contact must remain.
struct LayerCase {
  const char* name;
  int layerA;
  int layerB;
  int ignoreA;  // -1: the engine's default matrix, where every layer meets every layer
  int ignoreB;
  bool contact;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairsHaveNoContacts) {
  const LayerCase& c = GetParam();
  if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
  Box("A", {0, 0, 0}, Body::Kinematic, true).SetLayer(c.layerA);
  Box("B", {0.5f, 0, 0}, Body::Kinematic, true).SetLayer(c.layerB);
  // A contact makes two calls in its first step, one for each side, so the count is 2 or 0.
  EXPECT_EQ(Step().size(), c.contact ? 2u : 0u);
}

// Ignoring is symmetric, as the reversed case shows, and touches just the named pair: with 3
// ignoring 3, layer 3 still meets layer 0, and with 8 ignoring 9, layer 8 still meets itself.
INSTANTIATE_TEST_SUITE_P(LayerPairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"DefaultMeetsDefault", 0, 0, -1, -1, true},
                                           LayerCase{"EveryLayerMeetsItself", 3, 3, -1, -1, true},
                                           LayerCase{"ALayerIgnoringItself", 3, 3, 3, 3, false},
                                           LayerCase{"MeetsTheOthersStill", 3, 0, 3, 3, true},
                                           LayerCase{"IgnoredPair", 8, 9, 8, 9, false},
                                           LayerCase{"IgnoredPairReversed", 9, 8, 8, 9, false},
                                           LayerCase{"OtherPairsStay", 8, 8, 8, 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Layer rules apply to contacts that are already running, without the objects having to move. A
// pair that becomes ignored gets a regular End, and one that is allowed again gets a new Begin.
TEST_F(ContactTest, LayerMatrixAndLayerChangesApplyToLivePairs) {
  engine::Layers::SetName(6, "Debris");
  const int debris = engine::Layers::NameToLayer("Debris");
  ASSERT_EQ(debris, 6);
  SceneObject& part = Box("Part", {0, 0, 0}, Body::Kinematic, true);
  Box("Sword", {0.5f, 0, 0}, Body::Kinematic, true);
  // Both objects are still on layer 0, so this rule has no effect until the part changes its layer
  // below.
  Physics::IgnoreLayerCollision(0, debris);
  EXPECT_EQ(Step().size(), 2u);
  part.SetLayer(debris);
  EXPECT_THAT(Step(), ElementsAre("Part.TriggerEnd(Sword)", "Sword.TriggerEnd(Part)"));
  EXPECT_THAT(Step(), IsEmpty());
  Physics::IgnoreLayerCollision(0, debris, false);
  EXPECT_THAT(Step(), ElementsAre("Part.TriggerBegin(Sword)", "Sword.TriggerBegin(Part)"));
}

// Layer names, the ignore matrix and gravity are all global settings, and one reset must clear the
// three together. A forgotten name looks up as -1.
TEST_F(ContactTest, ResetSettingsForgetsTheGamesLayersAndMatrix) {
  engine::Layers::SetName(3, "Swarm");
  Physics::IgnoreLayerCollision(3, 3);
  Physics::SetGravity({0, -1, 0});
  Physics::ResetSettings();
  EXPECT_EQ(engine::Layers::NameToLayer("Swarm"), -1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
  EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));
}

// Switching off an object or a collider drops its contacts silently: no End is sent to either
// side. The engine must still forget the pair, or the return would be reported as Stay. Handlers
// that count Begin against End have to allow for this.
TEST_F(ContactTest, DeactivationEndsNothingAndReactivationBeginsAfresh) {
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  SceneObject& gate = Box("Gate", {0.5f, 0, 0}, Body::None, true);
  EXPECT_EQ(Step().size(), 2u);
  EXPECT_EQ(Step().size(), 2u);
  gate.SetActive(false);
  EXPECT_THAT(Step(), IsEmpty());
  gate.SetActive(true);
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  sword.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_THAT(Step(), IsEmpty());
  sword.GetComponent<engine::BoxCollider>()->SetEnabled(true);
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
}

// `Destroy` is deferred, so the pickup marked in the first step of the frame is still touched in
// the second one. It is gone by the next frame, and its contact vanishes without an End.
TEST_F(ContactTest, ADestroyPendingObjectTakesPartUntilTheEndOfTheFrame) {
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  Box("Pickup", {0.5f, 0, 0}, Body::None, true);
  ProbeOf(sword).onTriggerBegin = [](Probe&, engine::Collider& other) { engine::Destroy(other.Object()); };
  driver.SetFrameDelta(2 * engine::TimeState::kFixedDeltaTime);  // two steps this frame
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Pickup)", "Pickup.TriggerBegin(Sword)",
                                  "Sword.TriggerStay(Pickup)", "Pickup.TriggerStay(Sword)"));
  EXPECT_THAT(Step(), IsEmpty());
}

// What the sword's handler does to the objects around it while the contacts of the step are still
// being told.
enum class Nested { DestroyOther, DestroySelf, DeactivateOther, DisableOtherCollider, MoveOtherAway };

struct NestedCase {
  const char* name;
  Nested action;
  std::vector<std::string> first;   // the step whose first call acts
  std::vector<std::string> second;  // the step after
};

class NestedHandlerTest : public PhysicsTest, public ::testing::WithParamInterface<NestedCase> {};

// The sword touches two gates in one step; its handler for the first gate acts on that gate and
// on the second one.
TEST_P(NestedHandlerTest, HandlersThatChangeObjectsSkipThePairsTheyEnd) {
  const NestedCase& c = GetParam();
  // Creation order makes First the earlier pair, so its handler acts while the pair with Second is
  // still waiting. The gates stand a full unit apart on either side of the sword, and having no
  // bodies they make no contact with each other.
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  SceneObject& first = Box("First", {0.5f, 0, 0}, Body::None, true);
  SceneObject& second = Box("Second", {-0.5f, 0, 0}, Body::None, true);
  ProbeOf(sword).onTriggerBegin = [&, action = c.action](Probe&, engine::Collider& other) {
    // The handler also runs for the second gate in the cases where that call survives, and must
    // not act again there. `DestroyNow` takes effect at once, so in the destroy cases the handler
    // touches nothing after it.
    if (&other.Object() != &first) return;
    switch (action) {
      case Nested::DestroyOther:
        engine::DestroyNow(first);
        engine::DestroyNow(second);
        break;
      case Nested::DestroySelf: engine::DestroyNow(sword); break;
      case Nested::DeactivateOther:
        first.SetActive(false);
        second.SetActive(false);
        break;
      case Nested::DisableOtherCollider: second.GetComponent<engine::BoxCollider>()->SetEnabled(false); break;
      case Nested::MoveOtherAway: second.GetTransform().SetPosition({50, 0, 0}); break;
    }
  };
  // The first step shows which waiting calls are dropped, the second whether any stale pair is
  // left over.
  EXPECT_EQ(Step(), c.first);
  EXPECT_EQ(Step(), c.second);
}

// Destroying or deactivating an object drops its remaining calls, even the other half of the pair
// being told, and no End follows. Disabling the second collider drops only its own pair. Moving is
// different: overlaps were settled before the handlers ran, so Second still gets its Begin, and
// its End comes one step later.
INSTANTIATE_TEST_SUITE_P(
    NestedActions, NestedHandlerTest,
    ::testing::Values(
        NestedCase{"DestroyOther", Nested::DestroyOther, {"Sword.TriggerBegin(First)"}, {}},
        NestedCase{"DestroySelf", Nested::DestroySelf, {"Sword.TriggerBegin(First)"}, {}},
        NestedCase{"DeactivateOther", Nested::DeactivateOther, {"Sword.TriggerBegin(First)"}, {}},
        NestedCase{"DisableOtherCollider",
                   Nested::DisableOtherCollider,
                   {"Sword.TriggerBegin(First)", "First.TriggerBegin(Sword)"},
                   {"Sword.TriggerStay(First)", "First.TriggerStay(Sword)"}},
        NestedCase{"MoveOtherAway",
                   Nested::MoveOtherAway,
                   {"Sword.TriggerBegin(First)", "First.TriggerBegin(Sword)", "Sword.TriggerBegin(Second)",
                    "Second.TriggerBegin(Sword)"},
                   {"Sword.TriggerStay(First)", "First.TriggerStay(Sword)", "Sword.TriggerEnd(Second)",
                    "Second.TriggerEnd(Sword)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three gates lie right, left and above, so an order taken from position or from the
// broadphase would differ from the order of creation in at least one layout. Game code may rely on
// the latter.
TEST_F(ContactTest, DispatchFollowsCreationOrderWhateverThePlacement) {
  Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  // Created in this order, placed in another.
  Box("G1", {0.6f, 0, 0}, Body::None, true);
  Box("G2", {-0.6f, 0, 0}, Body::None, true);
  Box("G3", {0, 0.6f, 0}, Body::None, true);
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(G1)", "G1.TriggerBegin(Sword)", "Sword.TriggerBegin(G2)",
                                  "G2.TriggerBegin(Sword)", "Sword.TriggerBegin(G3)", "G3.TriggerBegin(Sword)"));
}

// A collider made inside a handler can be hit by a ray at once, but its contacts wait for the next
// step, so the list being told does not grow under the loop.
TEST_F(ContactTest, HandlersMayCreateCollidersAndCastRaysWhileContactsRun) {
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  Box("Gate", {0.5f, 0, 0}, Body::None, true);
  std::optional<engine::RaycastHit> seen;
  ProbeOf(sword).onTriggerBegin = [&](Probe&, engine::Collider& other) {
    // The spawned box later calls this same handler with its own Begin; without the check it would
    // spawn another.
    if (other.Object().Name() != "Gate") return;
    Box("Spawned", {-0.5f, 0, 0}, Body::None, true);
    // The ray travels along +x and meets the spawned box at -1, before the sword at -0.5 and the
    // gate at 0. Hitting it proves that the query already knows the new collider, and that rays
    // hit triggers.
    seen = Physics::CastRay({-10, 0, 0}, {1, 0, 0});
  };
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->object->Name(), "Spawned");
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerStay(Gate)", "Gate.TriggerStay(Sword)", "Sword.TriggerBegin(Spawned)",
                                  "Spawned.TriggerBegin(Sword)"));
}

// An exception from one handler must not escape the step or cost the other side its call. It ends
// up in the log with the component, the callback, the object and the message.
TEST_F(ContactTest, AFailingHandlerIsLoggedAndTheOthersRun) {
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  Box("Gate", {0.5f, 0, 0}, Body::None, true);
  ProbeOf(sword).onTriggerBegin = [](Probe&, engine::Collider&) { throw std::runtime_error("boom"); };
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Probe.OnTriggerBegin on 'Sword' failed: boom"));
}

// Colliders and bodies can be added, resized and removed in a running scene. The sphere spans z =
// 2.5 to 3.5, out of reach of the zone's original box, so nothing begins until the zone grows.
TEST_F(ContactTest, CollidersAndBodiesAddedAtRunTimeTakePartFromTheNextStep) {
  SceneObject& zone = Box("Zone", {0, 0, 0}, Body::None, true);
  SceneObject& slice = Make("Slice");
  slice.AddComponent<Probe>("Slice", &calls);
  slice.GetTransform().SetPosition({0, 0, 3});
  EXPECT_THAT(Step(), IsEmpty());
  slice.AddComponent<engine::SphereCollider>(0.5f);
  EXPECT_THAT(Step(), IsEmpty());  // both static
  auto& rb = slice.AddComponent<engine::Rigidbody>();
  rb.SetIsKinematic(true);
  EXPECT_THAT(Step(), IsEmpty());  // still apart
  // A trigger grown over it at run time, as a zone sizes itself.
  auto* box = zone.GetComponent<engine::BoxCollider>();
  // A depth of 4 centred on 1.5 reaches from -0.5 to 3.5 and so covers the sphere.
  box->SetSize({1, 1, 4});
  box->SetCenter({0, 0, 1.5f});
  EXPECT_THAT(Step(), ElementsAre("Zone.TriggerBegin(Slice)", "Slice.TriggerBegin(Zone)"));
  // Both colliders live on and still overlap, but now neither side has a body, so the pair stops
  // being a contact. Since no collider went away, this is reported with End.
  engine::DestroyNow(rb);
  EXPECT_THAT(Step(), ElementsAre("Zone.TriggerEnd(Slice)", "Slice.TriggerEnd(Zone)"));
}

// The gate's near face is at x = 1. Scaled by 2.5 the sword reaches 1.25 and touches it; at scale
// 1 it reaches 0.5 and lets go. Zero scale leaves the box without volume: it must give no contact
// and must not stop the collider from working once it grows again.
TEST_F(ContactTest, CollidersScaleWithTheirObject) {
  SceneObject& sword = Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  Box("Gate", {1.5f, 0, 0}, Body::None, true);
  sword.GetTransform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_THAT(Step(), IsEmpty());
  sword.GetTransform().SetLocalScale(glm::vec3(2.5f));
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  // Growing further keeps the contact going.
  for (float s : {2.6f, 2.8f, 3.0f}) {
    sword.GetTransform().SetLocalScale(glm::vec3(s));
    EXPECT_THAT(Step(), ElementsAre("Sword.TriggerStay(Gate)", "Gate.TriggerStay(Sword)"));
  }
  sword.GetTransform().SetLocalScale(glm::vec3(1.0f));
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerEnd(Gate)", "Gate.TriggerEnd(Sword)"));
}

// A template's objects have colliders, but they are not in the scene: the one here would sit right
// on the gate, yet nothing is reported. Copies, whether made from the template or from a live
// object, take part with bodies and ids of their own.
TEST_F(ContactTest, TemplatesNeverTakePartAndEachCopyHasABodyOfItsOwn) {
  auto tmpl = engine::ObjectTemplate::Build([&] {
    auto root = std::make_unique<SceneObject>("Sword");
    root->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    root->AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    root->AddComponent<Probe>("Sword", &calls);
    return root;
  });
  Box("Gate", {0, 0, 0}, Body::None, true);
  EXPECT_THAT(Step(), IsEmpty());
  SceneObject& one = engine::Instantiate(*tmpl, glm::vec3(0.5f, 0, 0), glm::quat(1, 0, 0, 0));
  // The copies stand exactly one unit apart, touching face to face, and the expected list holds no
  // contact between them.
  SceneObject& two = engine::Instantiate(one, {.position = glm::vec3(-0.5f, 0, 0)});
  // Only the probe is renamed, to tell the two listeners apart. The object keeps its name, so the
  // gate still reports "Sword" for both.
  two.GetComponent<Probe>()->name = "Copy";
  EXPECT_NE(one.GetComponent<engine::Collider>()->CreationId(), two.GetComponent<engine::Collider>()->CreationId());
  EXPECT_THAT(Step(), ElementsAre("Gate.TriggerBegin(Sword)", "Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)",
                                  "Copy.TriggerBegin(Gate)"));
  // The first copy's contact disappears without an End, while the second copy's contact carries on
  // undisturbed.
  engine::DestroyNow(one);
  EXPECT_THAT(Step(), ElementsAre("Gate.TriggerStay(Sword)", "Copy.TriggerStay(Gate)"));
}

// Two boxes on one body, at x = -2 and x = 2, each touch a zone of their own. Contacts are kept
// per collider and not per body, so each zone must be handed the very collider that entered it.
TEST_F(ContactTest, EachColliderOfADynamicBodyHasContactsOfItsOwn) {
  SceneObject& body = Box("Body", {0, 0, 0}, Body::Dynamic);
  auto* left = body.GetComponent<engine::BoxCollider>();
  left->SetCenter({-2, 0, 0});
  auto& right = body.AddComponent<engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(2, 0, 0));
  // The call text names just the object, "Body" for both boxes, so the collider pointers are
  // recorded to tell them apart.
  std::vector<std::pair<std::string, engine::Collider*>> seen;
  for (const char* name : {"L", "R"}) {
    SceneObject& zone = Box(name, {name[0] == 'L' ? -2.5f : 2.5f, 0, 0}, Body::None, true);
    ProbeOf(zone).onTriggerBegin = [&seen](Probe& p, engine::Collider& other) { seen.emplace_back(p.name, &other); };
  }
  EXPECT_THAT(Step(), ElementsAre("Body.TriggerBegin(L)", "L.TriggerBegin(Body)", "Body.TriggerBegin(R)",
                                  "R.TriggerBegin(Body)"));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, left);
  EXPECT_EQ(seen[1].second, &right);
}

// The ground's top face is at y = 0, so a crate of height 1 rests with its centre at 0.5. A bounce
// or a flickering contact would add an End and another Begin to the list.
TEST_F(ContactTest, ADynamicBodyLandsOnceAndRests) {
  Box("Ground", {0, -0.5f, 0}, Body::None, false, {10, 1, 10});
  SceneObject& crate = Box("Crate", {0, 1.0f, 0}, Body::Dynamic);
  crate.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
  std::vector<std::string> all;
  // Runs long enough for the crate to fall half a unit and settle. Stay calls are left out, as
  // their number says nothing about landing once.
  for (int i = 0; i < 150; ++i)
    for (auto& s : Step())
      if (s.find("Stay") == std::string::npos) all.push_back(s);
  EXPECT_THAT(all, ElementsAre("Ground.CollisionBegin(Crate)", "Crate.CollisionBegin(Ground)"));
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.GetComponent<engine::Rigidbody>()->Velocity().y, 0.0f, 0.05f);
}

}  // namespace

namespace {

using physics_test::PhysicsTest;
using MovedColliderTest = PhysicsTest;

// Colliders without a body that tweens move: a gate below a moving parent, and a pickup moved
// directly, between steps and with no physics call in between.
TEST_F(MovedColliderTest, CollidersWithoutABodyFollowTheirTransformsAndTheirParents) {
  // The sword supplies the only body in the scene, without which the gate and the pickup could not
  // make contacts.
  Box("Sword", {0, 0, 0}, Body::Kinematic, true);
  SceneObject& rail = Make("Rail");
  rail.GetTransform().SetPosition({10, 0, 0});
  SceneObject& gate = Make("Gate", &rail);
  gate.GetTransform().SetLocalPosition({1, 0, 0});
  gate.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  gate.AddComponent<Probe>("Gate", &calls);
  SceneObject& pickup = Box("Pickup", {0, 10, 0});
  EXPECT_THAT(Step(), IsEmpty());
  // Only the parent moves. The gate sits 1 to its right, so it lands at x = 0.5 and overlaps the
  // sword.
  rail.GetTransform().SetPosition({-0.5f, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Gate)", "Gate.TriggerBegin(Sword)"));
  rail.GetTransform().SetEulerAngles({0, 180, 0});  // the gate swings round to x = -1.5
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerEnd(Gate)", "Gate.TriggerEnd(Sword)"));
  pickup.GetTransform().SetPosition({0, 0.5f, 0});
  EXPECT_THAT(Step(), ElementsAre("Sword.TriggerBegin(Pickup)", "Pickup.TriggerBegin(Sword)"));
  // Both boxes lie under the ray. The pickup's top at y = 1 comes before the sword's at 0.5.
  EXPECT_EQ(Physics::CastRay({0, 10, 0}, {0, -1, 0})->object, &pickup);
  pickup.GetTransform().SetPosition({0, 10, 0});
  // No step runs after the move, so the query itself has to take up the new position: the top of
  // the box is at 10 + 0.5.
  EXPECT_THAT(Physics::CastRay({0, 20, 0}, {0, -1, 0})->point.y, ::testing::FloatNear(10.5f, 1e-3f));
}

// A collider moved under a body's object moves with that body from the next step, and leaves it
// when moved out again.
TEST_F(MovedColliderTest, ReparentingAttachesAndDetachesColliders) {
  SceneObject& carrier = Box("Carrier", {0, 10, 0}, Body::Kinematic);
  SceneObject& blade = Box("Blade", {0, 0, 0}, Body::None, true);
  Box("Gate", {0.5f, 0, 0});
  EXPECT_THAT(Step(), IsEmpty());  // no body on either side
  // The blade keeps its world position when it changes parents, so it still overlaps the gate, and
  // the carrier's body now makes that a contact. The carrier hears of it too, as the owner of the
  // body.
  blade.SetParent(&carrier);
  EXPECT_THAT(Step(),
              ElementsAre("Blade.TriggerBegin(Gate)", "Carrier.TriggerBegin(Gate)", "Gate.TriggerBegin(Blade)"));
  blade.SetParent(nullptr);
  // The link to the carrier is already gone when the End is told, so the carrier, which got the
  // Begin, gets no End.
  EXPECT_THAT(Step(), ElementsAre("Blade.TriggerEnd(Gate)", "Gate.TriggerEnd(Blade)"));
}

// A running contact cannot change its kind. The collision is ended and a trigger contact begun in
// the same step, End first, so handlers of both kinds see a complete sequence.
TEST_F(MovedColliderTest, AContactTurningIntoATriggerEndsAndBeginsAfresh) {
  Box("Crate", {0, 0, 0}, Body::Kinematic);
  SceneObject& wall = Box("Wall", {0.9f, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("Crate.CollisionBegin(Wall)", "Wall.CollisionBegin(Crate)"));
  wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  EXPECT_THAT(Step(), ElementsAre("Crate.CollisionEnd(Wall)", "Wall.CollisionEnd(Crate)", "Crate.TriggerBegin(Wall)",
                                  "Wall.TriggerBegin(Crate)"));
  EXPECT_THAT(Step(), ElementsAre("Crate.TriggerStay(Wall)", "Wall.TriggerStay(Crate)"));
}

}  // namespace

namespace {

using physics_test::PhysicsTest;
using TrackedContactTest = PhysicsTest;

// Movers of every kind at speeds of their own (a crowd that ignores itself, a mover against it,
// a slow one, one that turns back, one that jumps) among resting colliders and along a track: after
// every step the live trigger contacts are exactly the pairs whose boxes overlap, whatever the
// broadphase keeps.
TEST_F(TrackedContactTest, LiveContactsAreTheOverlappingPairsAfterEveryStep) {
  constexpr int kCrowd = 3;
  Physics::IgnoreLayerCollision(kCrowd, kCrowd);
  // A unit box and its path. `at` must depend on the step number alone, because it is called once
  // to place the box and again to work out the expected overlaps. Names must be unique, as
  // contacts are looked up by them.
  struct Mover {
    const char* name;
    Body body;
    int layer;
    std::function<glm::vec3(int)> at;  // per step
  };
  // A wave that climbs from 0 to 20 and back over 40 steps: 5 gives 5, 25 gives 15. It turns the
  // Yoyo round at x = 4.03.
  auto tri = [](int k) { return static_cast<float>(k % 40 < 20 ? k % 40 : 40 - k % 40); };
  std::vector<Mover> movers = {
      {"A", Body::Kinematic, kCrowd, [](int k) { return glm::vec3(-8.13f + 0.2f * k, 0, 0); }},
      {"B", Body::Kinematic, kCrowd, [](int k) { return glm::vec3(-8.13f + 0.2f * k, 0.5f, 0.3f); }},
      {"Enemy", Body::Kinematic, 0, [](int k) { return glm::vec3(6.07f - 0.1f * k, 0.2f, 0); }},
      {"Slow", Body::Kinematic, 0, [](int k) { return glm::vec3(-2.05f + 0.01f * k, 0.4f, 0); }},
      {"Yoyo", Body::None, 0, [&](int k) { return glm::vec3(1.03f + 0.15f * tri(k), -0.3f, 0.2f); }},
      {"Jumper", Body::None, 0, [](int k) { return glm::vec3((k / 25) % 2 ? -4.57f : 0.61f, 0, -0.4f); }},
      {"Wall", Body::None, 0, [](int) { return glm::vec3(3.55f, 0.1f, 0); }},
      {"Post", Body::None, kCrowd, [](int) { return glm::vec3(-1.21f, 0, 0); }},
  };
  // A track below, enough of it for the broadphase to rebuild its tree of resting objects.
  std::vector<std::string> trackNames;
  // The names are finished before the next loop takes pointers to their characters. Adding to the
  // vector later could move the strings and leave those pointers dangling.
  for (int i = 0; i < 40; ++i) trackNames.push_back("Track" + std::to_string(i));
  for (int i = 0; i < 40; ++i)
    movers.push_back({trackNames[i].c_str(), Body::None, 0, [i](int) { return glm::vec3(-12.0f + 0.6f * i, -0.9f, 0.45f); }});
  std::vector<SceneObject*> objects;
  for (const Mover& m : movers) {
    // `objects` runs parallel to `movers`, so one index serves both below.
    objects.push_back(&Box(m.name, m.at(0), m.body, true));
    objects.back()->SetLayer(m.layer);
  }
  using Pair = std::pair<std::string, std::string>;
  // Contacts now running, as (receiver, other). One contact makes two entries, one for each
  // direction, built purely from the calls received.
  std::set<Pair> live;
  for (int k = 1; k < 160; ++k) {
    for (std::size_t i = 0; i < movers.size(); ++i) objects[i]->GetTransform().SetPosition(movers[i].at(k));
    for (const std::string& call : Step()) {
      // Takes the call apart: "A.TriggerBegin(Wall)" becomes the pair A, Wall and the word
      // TriggerBegin.
      auto dot = call.find('.'), open = call.find('('), close = call.find(')');
      Pair p{call.substr(0, dot), call.substr(open + 1, close - open - 1)};
      std::string what = call.substr(dot + 1, open - dot - 1);
      // Each call must fit the state so far: Begin only for a pair not yet live, End and Stay only
      // for one that is. This catches doubled and missing calls that a plain comparison of
      // overlaps could hide.
      if (what == "TriggerBegin") EXPECT_TRUE(live.insert(p).second) << call << " at step " << k;
      else if (what == "TriggerEnd") EXPECT_EQ(live.erase(p), 1u) << call << " at step " << k;
      else EXPECT_TRUE(live.count(p)) << call << " at step " << k;
    }
    for (std::size_t i = 0; i < movers.size(); ++i)
      for (std::size_t j = 0; j < movers.size(); ++j) {
        if (i == j) continue;
        const Mover &a = movers[i], &b = movers[j];
        glm::vec3 d = glm::abs(a.at(k) - b.at(k));
        // Unit boxes overlap when their centres differ by less than 1 on all three axes, so the
        // largest difference decides. At step 20 Enemy is at x = 4.07 and Wall at 3.55: the
        // largest is 0.52, the gap -0.48, and they overlap.
        float gap = std::max({d.x, d.y, d.z}) - 1.0f;  // unit boxes
        if (std::abs(gap) < 0.01f) continue;           // touching: either answer will do
        // Overlap alone is not enough: two crowd members ignore each other, and two boxes without
        // bodies make no contact. The track pieces overlap their neighbours and rely on the second
        // rule.
        bool meet = !(a.layer == kCrowd && b.layer == kCrowd) && (a.body != Body::None || b.body != Body::None);
        EXPECT_EQ(live.count({a.name, b.name}) == 1, meet && gap < 0)
            << a.name << " and " << b.name << " at step " << k;
      }
  }
}

}  // namespace
