/*
 * Casts rays into small scenes and checks which collider is reported and at what distance, point
 * and normal. The fixture puts two unit boxes on the +x axis; a table of cases then changes a box,
 * the mask, the length or the origin and compares the name of the object hit. A second table puts
 * one shape at the origin and compares the distance to its surface. The last tests cover dynamic
 * bodies, degenerate rays, point containment and layer names. Apart from the dynamic body test
 * nothing steps the engine before a cast, so queries must see colliders and poses that no physics
 * step has handled yet.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <glm/gtc/constants.hpp>

namespace {

using engine::Physics;
using engine::SceneObject;
using physics_test::Body;
using physics_test::PhysicsTest;

// A row of unit boxes along +x: Near at x = 5, Far at x = 10, both on the ray from the origin.
class RaycastTest : public PhysicsTest {
 public:
  // Runs anew for each test, so a case may move, disable or relabel the boxes freely. With a
  // half-width of 0.5 their front faces lie at x = 4.5 and x = 9.5, the numbers behind the
  // expectations below.
  RaycastTest() {
    near = &Box("Near", {5, 0, 0});
    far = &Box("Far", {10, 0, 0});
    near->SetTag("TableMaterial");
  }
  // Turns a miss into a string as well, so that one comparison covers hits and misses and a
  // failure prints the name of the wrong object.
  std::string HitName(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Physics::kInfinity,
                      uint32_t mask = Physics::kDefaultRaycastLayers, bool triggers = true) {
    auto hit = Physics::CastRay(origin, direction, maxDistance, mask, triggers);
    return hit ? hit->object->Name() : "";
  }
  SceneObject* near;
  SceneObject* far;
};

TEST_F(RaycastTest, TheNearestHitReportsColliderObjectTagPointNormalAndDistance) {
  // The direction has length 2 on purpose: the distance must still come out in world units, 5 -
  // 0.5 = 4.5, and not as 2.25 multiples of the direction.
  auto hit = Physics::CastRay({0, 0.2f, 0}, {2, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near->GetComponent<engine::Collider>());
  EXPECT_EQ(hit->object, near);
  EXPECT_EQ(hit->tag, "TableMaterial");
  // Near was built with Body::None, so there is no rigidbody to report.
  EXPECT_EQ(hit->rigidbody, nullptr);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.2f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  // From the other side Far is the closer one, which shows that the order along the ray decides
  // and not the order of creation.
  EXPECT_EQ(HitName({20, 0, 0}, {-1, 0, 0}), "Far");
}

struct RayCase {
  const char* name;
  // Runs after the fixture has built both boxes; null when the row needs no change.
  std::function<void(RaycastTest&)> arrange;
  glm::vec3 origin;
  float maxDistance;
  uint32_t mask;
  bool triggers;
  const char* expected;  // "" for no hit
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, FindsTheExpectedCollider) {
  const RayCase& c = GetParam();
  // Calling an empty std::function throws, so rows without a change must skip it.
  if (c.arrange) c.arrange(*this);
  EXPECT_EQ(HitName(c.origin, {1, 0, 0}, c.maxDistance, c.mask, c.triggers), c.expected);
}

const uint32_t kAll = Physics::kAllLayers;
const uint32_t kDefaultRays = Physics::kDefaultRaycastLayers;

// Rows that exclude Near expect Far, so an excluded collider must let the ray pass on rather than
// end it. The two lengths bracket Near's face at 4.5: 4.51 reaches it, 4.49 does not. The origin
// 5.2 lies inside Near (4.5 to 5.5); Big spans -10 to 20 and holds both the origin and Far, yet
// Far is still found. Near moved to y = 3 begins at y = 2.5, above the ray, and New at x = 2 comes
// before Near. From x = 12 both boxes are behind.
INSTANTIATE_TEST_SUITE_P(
    RayCases, RaycastCaseTest,
    ::testing::Values(
        RayCase{"Unlimited", nullptr, {0, 0, 0}, Physics::kInfinity, kAll, true, "Near"},
        RayCase{"JustLongEnough", nullptr, {0, 0, 0}, 4.51f, kAll, true, "Near"},
        RayCase{"TooShort", nullptr, {0, 0, 0}, 4.49f, kAll, true, ""},
        RayCase{"MaskSkipsALayer", [](RaycastTest& t) { t.near->SetLayer(7); }, {0, 0, 0}, Physics::kInfinity,
                kAll & ~engine::Layers::Mask(7), true, "Far"},
        RayCase{"DefaultLayersSkipIgnoreRaycast",
                [](RaycastTest& t) { t.near->SetLayer(engine::Layers::kIgnoreRaycast); }, {0, 0, 0},
                Physics::kInfinity, kDefaultRays, true, "Far"},
        RayCase{"TriggersHitWhenAsked",
                [](RaycastTest& t) { t.near->GetComponent<engine::Collider>()->SetIsTrigger(true); }, {0, 0, 0},
                Physics::kInfinity, kAll, true, "Near"},
        RayCase{"TriggersSkippedWhenNot",
                [](RaycastTest& t) { t.near->GetComponent<engine::Collider>()->SetIsTrigger(true); }, {0, 0, 0},
                Physics::kInfinity, kAll, false, "Far"},
        RayCase{"OriginInsideIsIgnored", nullptr, {5.2f, 0, 0}, Physics::kInfinity, kAll, true, "Far"},
        RayCase{"OriginInsideBothIsIgnored",
                [](RaycastTest& t) { t.Box("Big", {5, 0, 0}, Body::None, false, glm::vec3(30.0f)); }, {5.2f, 0, 0},
                Physics::kInfinity, kAll, true, "Far"},
        RayCase{"InactiveIsIgnored", [](RaycastTest& t) { t.near->SetActive(false); }, {0, 0, 0}, Physics::kInfinity,
                kAll, true, "Far"},
        RayCase{"DisabledColliderIsIgnored",
                [](RaycastTest& t) { t.near->GetComponent<engine::Collider>()->SetEnabled(false); }, {0, 0, 0},
                Physics::kInfinity, kAll, true, "Far"},
        RayCase{"MovedSinceTheLastStep", [](RaycastTest& t) { t.near->GetTransform().SetPosition({5, 3, 0}); },
                {0, 0, 0}, Physics::kInfinity, kAll, true, "Far"},
        RayCase{"AddedSinceTheLastStep", [](RaycastTest& t) { t.Box("New", {2, 0, 0}); }, {0, 0, 0},
                Physics::kInfinity, kAll, true, "New"},
        RayCase{"Behind", nullptr, {12, 0, 0}, Physics::kInfinity, kAll, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
  const char* name;
  std::function<void(SceneObject&)> add;  // on an object at (0, 0, 0)
  float expectedDistance;                 // from x = -10 along +x; < 0 for a miss
};

class RaycastShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// The ray starts 10 units from the origin, so each expected distance is 10 minus the shape's reach
// towards -x. The second ray starts at x = -0.05, which has to lie inside each solid shape of the
// table: the sphere of radius 1 centred at 0.5 spans -0.5 to 1.5, for example. A new row whose
// shape does not cover that point would fail there.
TEST_P(RaycastShapeTest, EveryShapeIsHitAtItsSurface) {
  const ShapeCase& c = GetParam();
  SceneObject& o = Make("Shape");
  c.add(o);
  auto hit = Physics::CastRay({-10, 0, 0}, {1, 0, 0});
  // A real distance is not negative, so the sign can mark a miss; the return keeps the checks
  // below from reading an empty hit.
  if (c.expectedDistance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 0.02f);
  // A ray from inside never sees the shape.
  EXPECT_FALSE(Physics::CastRay({-0.05f, 0, 0}, {1, 0, 0}));
}

// The sphere of radius 2 gives 10 - 2 = 8, the shifted one begins at 0.5 - 1 = -0.5 and gives 9.5,
// and the pyramid's base at x = -1 gives 9. A hull without points has no surface and is a miss.
INSTANTIATE_TEST_SUITE_P(
    RayShapes, RaycastShapeTest,
    ::testing::Values(
        ShapeCase{"Sphere", [](SceneObject& o) { o.AddComponent<engine::SphereCollider>(2.0f); }, 8.0f},
        ShapeCase{"SphereCentre",
                  [](SceneObject& o) { o.AddComponent<engine::SphereCollider>(1.0f, glm::vec3(0.5f, 0, 0)); }, 9.5f},
        ShapeCase{"CapsuleAlongX",
                  [](SceneObject& o) {
                    // The length of 4 includes the caps, so the capsule reaches 2 to each side.
                    // Upright, the same capsule shows the ray only its radius, hence 9.5.
                    o.AddComponent<engine::CapsuleCollider>(0.5f, 4.0f, engine::CapsuleCollider::Axis::X);
                  },
                  8.0f},
        ShapeCase{"CapsuleUpright", [](SceneObject& o) { o.AddComponent<engine::CapsuleCollider>(0.5f, 4.0f); }, 9.5f},
        ShapeCase{"ScaledBox",
                  [](SceneObject& o) {
                    // The scale stretches the default unit box to a half-width of 2.
                    o.GetTransform().SetLocalScale({4, 1, 1});
                    o.AddComponent<engine::BoxCollider>();
                  },
                  8.0f},
        ShapeCase{"RotatedBox",
                  [](SceneObject& o) {
                    // Turned 45 degrees, the box points a vertical edge at the ray: a half-width
                    // of 1 becomes a reach of 1.414, so the distance is about 8.586.
                    o.GetTransform().SetRotation(glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0, 1, 0)));
                    o.AddComponent<engine::BoxCollider>(glm::vec3(2.0f));
                  },
                  10.0f - std::sqrt(2.0f)},
        ShapeCase{"ChildOfScaledParent",
                  [](SceneObject& o) {
                    o.GetTransform().SetLocalScale(glm::vec3(2.0f));
                    SceneObject& child = o.CreateChild("Child");
                    // The parent's scale applies to offset and size alike: the centre lands at
                    // 0.5, the half-width is 1, and the near face is at -0.5.
                    child.GetTransform().SetLocalPosition({0.25f, 0, 0});
                    child.AddComponent<engine::BoxCollider>();
                  },
                  9.5f},
        ShapeCase{"ConvexHull",
                  [](SceneObject& o) {
                    // A pyramid: base square at x = -1, apex at x = 2.
                    o.AddComponent<engine::MeshCollider>(std::vector<glm::vec3>{
                        {-1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, 1, 1}, {2, 0, 0}});
                  },
                  9.0f},
        ShapeCase{"EmptyHull", [](SceneObject& o) { o.AddComponent<engine::MeshCollider>(); }, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysHitDynamicBodiesAndReportTheirRigidbody) {
  SceneObject& crate = Box("Crate", {3, 0, 0}, Body::Dynamic);
  // Box switches gravity off, so the crate is still at x = 3 after five steps and its face at 2.5.
  driver.Step(5);
  auto hit = Physics::CastRay({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &crate);
  EXPECT_EQ(hit->rigidbody, crate.GetComponent<engine::Rigidbody>());
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaysFindNothingWithoutCollidersOrDirection) {
  EXPECT_FALSE(Physics::CastRay({0, 0, 0}, {1, 0, 0}));
  Box("Box", {3, 0, 0});
  EXPECT_FALSE(Physics::CastRay({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::CastRay({0, 0, 0}, {1, 0, 0}, 0.0f));
  // The same scene with a usable direction and length does hit, so the misses above come from
  // their arguments.
  EXPECT_TRUE(Physics::CastRay(engine::Ray{{0, 0, 0}, {1, 0, 0}}, 10.0f));
}

TEST_F(PhysicsTest, ContainsPointFollowsTheShape) {
  SceneObject& o = Make("Capsule");
  o.GetTransform().SetPosition({1, 0, 0});
  auto& capsule = o.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);
  // The capsule spans y = -1.5 to 1.5 with its cap centres at y = 1 and -1. The point 0.4 above a
  // cap centre is inside; moved 0.4 sideways as well it is 0.566 away, beyond the radius of 0.5,
  // though still within the bounding box.
  EXPECT_TRUE(capsule.ContainsPoint({1, 1.4f, 0}));
  EXPECT_FALSE(capsule.ContainsPoint({1.4f, 1.4f, 0}));  // beside the cap
  EXPECT_TRUE(capsule.ContainsPoint({1.45f, 0, 0}));
  EXPECT_FALSE(capsule.ContainsPoint({1, 1.6f, 0}));
}

TEST(LayersTest, BuiltInNamesAndTheGamesOwn) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : std::vector<Case>{{"Default", 0},
                                         {"TransparentFX", 1},
                                         {"Ignore Raycast", 2},
                                         {"Water", 4},
                                         {"UI", 5},
                                         {"NoSuchLayer", -1},
                                         {"", -1}}) {
    EXPECT_EQ(engine::Layers::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) EXPECT_EQ(engine::Layers::LayerToName(c.layer), c.name);
  }
  // Looking up a number out of range, such as 32 or -1, is answered like an unnamed layer, whereas
  // SetName below throws for 32.
  for (int unnamed : {3, 6, 31, 32, -1}) EXPECT_EQ(engine::Layers::LayerToName(unnamed), "") << unnamed;

  engine::Layers::SetName(8, "Swarm");
  EXPECT_EQ(engine::Layers::NameToLayer("Swarm"), 8);
  // Bit 0 for Default plus bit 8 for Swarm; the unknown name adds no bit.
  EXPECT_EQ(engine::Layers::GetMask({"Default", "Swarm", "Nope"}), 0b100000001u);
  EXPECT_THROW(engine::Layers::SetName(32, "Beyond"), std::out_of_range);
  engine::Layers::SetName(8, "");
  EXPECT_EQ(engine::Layers::NameToLayer("Swarm"), -1);
  engine::Layers::SetName(9, "Swarm");
  // The names are shared by the whole process, so the reset also keeps Swarm out of later tests.
  // The built-in names survive it.
  engine::Layers::ResetNames();
  EXPECT_EQ(engine::Layers::NameToLayer("Swarm"), -1);
  EXPECT_EQ(engine::Layers::NameToLayer("UI"), 5);
}

}  // namespace
