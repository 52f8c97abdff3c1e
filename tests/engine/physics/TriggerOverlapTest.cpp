// Trigger contacts come from a yes/no overlap test of the two shapes: each case places a shape
// just inside and just outside of touching a kinematic trigger at the origin.
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using physics_test::PhysicsTest;

enum class Shape { UnitBox, LongBox, Sphere, UprightCapsule, LyingCapsule, Hull };

void AddShape(SceneObject& o, Shape shape) {
  using Axis = engine::CapsuleCollider::Axis;
  switch (shape) {
    case Shape::UnitBox: o.AddComponent<engine::BoxCollider>(); break;
    case Shape::LongBox: o.AddComponent<engine::BoxCollider>(glm::vec3(3, 1, 1)); break;
    case Shape::Sphere: o.AddComponent<engine::SphereCollider>(0.5f); break;
    case Shape::UprightCapsule: o.AddComponent<engine::CapsuleCollider>(0.25f, 2.0f, Axis::Y); break;
    case Shape::LyingCapsule: o.AddComponent<engine::CapsuleCollider>(0.25f, 2.0f, Axis::X); break;
    case Shape::Hull: {
      std::vector<glm::vec3> cube;
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f}) cube.emplace_back(x, y, z);
      o.AddComponent<engine::MeshCollider>(cube);
      break;
    }
  }
}

struct OverlapCase {
  const char* name;
  Shape trigger;  // kinematic, at the origin
  Shape other;    // static
  glm::vec3 inside;
  glm::vec3 outside;
  glm::vec3 otherEuler;
  glm::vec3 triggerEuler{0.0f};
};

class TriggerOverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerOverlapTest, JustInsideTouchesAndJustOutsideDoesNot) {
  const OverlapCase& c = GetParam();
  SceneObject& trigger = Make("Trigger");
  trigger.GetTransform().SetEulerAngles(c.triggerEuler);
  auto& body = trigger.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  AddShape(trigger, c.trigger);
  trigger.GetComponent<engine::Collider>()->SetIsTrigger(true);
  trigger.AddComponent<physics_test::Probe>("Trigger", &calls);
  SceneObject& other = Make("Other");
  other.GetTransform().SetPosition(c.inside);
  other.GetTransform().SetEulerAngles(c.otherEuler);
  AddShape(other, c.other);
  EXPECT_EQ(Step(), (engine_test::CallLog{"Trigger.TriggerBegin(Other)"}));
  other.GetTransform().SetPosition(c.outside);
  EXPECT_EQ(Step(), (engine_test::CallLog{"Trigger.TriggerEnd(Other)"}));
}

INSTANTIATE_TEST_SUITE_P(
    ShapePairs, TriggerOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxFaces", Shape::UnitBox, Shape::UnitBox, {0.98f, 0, 0}, {1.02f, 0, 0}, {}},
        // Turned 45 degrees about y, its edge reaches 0.707 towards the trigger.
        OverlapCase{"BoxOnAnEdge", Shape::UnitBox, Shape::UnitBox, {1.19f, 0, 0}, {1.23f, 0, 0}, {0, 45, 0}},
        // Turned a right angle: 3 long along z.
        OverlapCase{"TurnedLongBox", Shape::UnitBox, Shape::LongBox, {0, 0, 1.98f}, {0, 0, 2.02f}, {0, 90, 0}},
        // Edge against crossed edge (touching at 1.414): only the cross axis of the two edges
        // separates them, the face axes would not until 1.915.
        OverlapCase{"BoxEdgeOnEdge", Shape::UnitBox, Shape::UnitBox, {1.39f, 0, 0}, {1.44f, 0, 0}, {0, 0, 45},
                    {0, 45, 0}},
        OverlapCase{"SphereAtABoxCorner", Shape::UnitBox, Shape::Sphere, {0.8f, 0.8f, 0}, {0.86f, 0.86f, 0}, {}},
        OverlapCase{"Spheres", Shape::Sphere, Shape::Sphere, {0.98f, 0, 0}, {1.02f, 0, 0}, {}},
        OverlapCase{"ParallelCapsules", Shape::UprightCapsule, Shape::UprightCapsule, {0.48f, 0.5f, 0},
                    {0.52f, 0.5f, 0}, {}},
        OverlapCase{"CrossedCapsules", Shape::UprightCapsule, Shape::LyingCapsule, {0, 0, 0.48f}, {0, 0, 0.52f}, {}},
        OverlapCase{"CapsuleOnABox", Shape::UnitBox, Shape::UprightCapsule, {0.73f, 0, 0}, {0.77f, 0, 0}, {}},
        OverlapCase{"SphereOnACapsuleCap", Shape::UprightCapsule, Shape::Sphere, {0, 1.48f, 0}, {0, 1.52f, 0}, {}},
        // A hull is rounded outwards by a small margin.
        OverlapCase{"HullOnABox", Shape::UnitBox, Shape::Hull, {0.98f, 0, 0}, {1.05f, 0, 0}, {}},
        OverlapCase{"SphereOnAHull", Shape::Hull, Shape::Sphere, {0.98f, 0, 0}, {1.05f, 0, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
