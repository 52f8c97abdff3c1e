/*
 * Checks that cached world placement in a scene tree stays right as objects move, turn, scale and
 * change parent. One test applies a list of changes in turn and compares the cached positions with
 * ones rebuilt from the local values along the parent chain. The other watches the world stamps,
 * which must change for a moved object and its descendants and stay put elsewhere. Both read
 * positions before a change, so that the caches hold something that can go stale.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine_test::EngineTest;

using TransformTest = EngineTest;

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Every cached read is checked against the placement recomputed from the locals, after each kind
// of change at each depth of a three-level tree and beside it.
TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChangeAbove) {
  SceneObject& root = Make("Root");
  SceneObject& mid = Make("Mid", &root);
  SceneObject& leaf = Make("Leaf", &mid);
  SceneObject& other = Make("Other");
  // Rebuilds the world position from local values alone: translation, rotation and scale are
  // multiplied from the root down, and the origin is sent through the product. A root at (10, 0,
  // 0) with scale 2 and a child at local (1, 0, 0) give 10 + 2 * 1 = 12 on x.
  auto fresh = [](const SceneObject& o) {
    glm::mat4 m(1.0f);
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->Parent()) chain.insert(chain.begin(), p);
    for (const SceneObject* p : chain) {
      const auto& t = p->GetTransform();
      m = m * glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
          glm::scale(glm::mat4(1.0f), t.LocalScale());
    }
    return glm::vec3(m * glm::vec4(0, 0, 0, 1));
  };
  // The changes build on one another, so their order matters. Moving other, for example, tests
  // leaf because leaf was reparented to it one entry before.
  std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root position", [&] { root.GetTransform().SetLocalPosition({1, 2, 3}); }},
      {"root rotation", [&] { root.GetTransform().SetLocalEulerAngles({0, 90, 0}); }},
      {"root scale", [&] { root.GetTransform().SetLocalScale({2, 2, 2}); }},
      {"mid world position", [&] { mid.GetTransform().SetPosition({0, 5, 0}); }},
      {"mid world rotation", [&] { mid.GetTransform().SetRotation(engine::EulerRotation({30, 0, 0})); }},
      {"leaf local", [&] { leaf.GetTransform().SetLocalPosition({0, 0, 1}); }},
      {"reparent leaf keeping world", [&] { leaf.SetParent(&other); }},
      {"move new parent", [&] { other.GetTransform().Translate({4, 0, 0}); }},
      {"reparent mid keeping local", [&] { mid.SetParent(&other, false); }},
      {"back to a root", [&] { leaf.SetParent(nullptr); }},
  };
  for (auto& [what, change] : changes) {
    for (SceneObject* o : {&root, &mid, &leaf, &other}) o->GetTransform().Position();  // fill every cache
    glm::vec3 leafBefore = leaf.GetTransform().Position();
    change();
    SCOPED_TRACE(what);
    for (SceneObject* o : {&root, &mid, &leaf, &other}) ExpectNear(o->GetTransform().Position(), fresh(*o));
    // Matching the rebuilt value is not enough for this change: leaf must also stay where it was
    // in the world.
    if (std::string(what).starts_with("reparent leaf")) ExpectNear(leaf.GetTransform().Position(), leafBefore);
  }
}

TEST_F(TransformTest, TheWorldStampChangesForTheMovedTreeOnly) {
  SceneObject& root = Make("Root");
  SceneObject& child = Make("Child", &root);
  SceneObject& sibling = Make("Sibling");
  auto stamps = [&] {
    std::vector<uint64_t> s;
    for (SceneObject* o : {&root, &child, &sibling}) {
      o->GetTransform().Position();
      s.push_back(o->GetTransform().WorldStamp());
    }
    return s;
  };
  auto before = stamps();
  EXPECT_EQ(stamps(), before);  // reads change nothing
  root.GetTransform().SetLocalPosition({1, 0, 0});
  auto after = stamps();
  EXPECT_NE(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
  // Scaling the child leaves its own position alone, yet its stamp must change while its parent's
  // must not.
  child.GetTransform().SetLocalScale({2, 2, 2});
  auto third = stamps();
  EXPECT_EQ(third[0], after[0]);
  EXPECT_NE(third[1], after[1]);
  child.SetParent(&sibling, false);
  EXPECT_NE(stamps()[1], third[1]);
  EXPECT_NE(root.GetTransform().WorldStamp(), child.GetTransform().WorldStamp());
}

}  // namespace
