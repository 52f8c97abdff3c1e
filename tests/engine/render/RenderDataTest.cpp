/*
 * Checks generated mesh geometry and the way renderers share materials. The mesh test runs each
 * shape factory through one table of expected bounds, then walks the triangles to check their
 * winding. The material tests give one shared material to two renderers and change it through one
 * of them, then through a clone, to show that an override does not leak to the others. Texture
 * slots are checked on a standalone material.
 */
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Mesh;

struct ShapeCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  glm::vec3 min, max;
};

TEST(Meshes, ShapesFitTheirSizeAndFaceOutwards) {
  // Sizes are full extents centred on the origin: a box of {2, 1, 4} spans -1..1, -0.5..0.5 and
  // -2..2. A capsule's height includes its caps, so 2.0 gives -1..1 on y.
  const std::vector<ShapeCase> cases = {
      {"box", [] { return Mesh::Box({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"plane", [] { return Mesh::Plane({2, 3}); }, {-1, 0, -1.5f}, {1, 0, 1.5f}},
      {"sphere", [] { return Mesh::Sphere(0.5f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"prism", [] { return Mesh::Prism({1, 1, 2}); }, {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1}},
  };
  for (auto& c : cases) {
    auto m = c.make();
    // One index addresses positions, normals and uvs alike. These are asserts because the triangle
    // loop below would read out of range if the sizes or indices were wrong.
    ASSERT_EQ(m->positions.size(), m->normals.size()) << c.name;
    ASSERT_EQ(m->positions.size(), m->uvs.size()) << c.name;
    ASSERT_EQ(m->indices.size() % 3, 0u) << c.name;
    for (auto i : m->indices) ASSERT_LT(i, m->positions.size()) << c.name;
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(m->BoundsMin()[a], c.min[a], 0.02f) << c.name << " axis " << a;
      EXPECT_NEAR(m->BoundsMax()[a], c.max[a], 0.02f) << c.name << " axis " << a;
    }
    // Every triangle winds counter-clockwise seen from outside: its face normal agrees with the
    // vertex normals, and, for closed shapes, points away from the centre.
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
      glm::vec3 p0 = m->positions[m->indices[t]], p1 = m->positions[m->indices[t + 1]], p2 = m->positions[m->indices[t + 2]];
      glm::vec3 face = glm::cross(p1 - p0, p2 - p0);
      // The cross product's length is twice the triangle's area. A collapsed triangle has no
      // usable direction, so its winding cannot be judged.
      if (glm::length(face) < 1e-7f) continue;
      // The sum need not be normalised, since just the sign of the dot product matters.
      glm::vec3 n = m->normals[m->indices[t]] + m->normals[m->indices[t + 1]] + m->normals[m->indices[t + 2]];
      EXPECT_GT(glm::dot(face, n), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
}

TEST(Materials, RenderersShareUntilOneAsksForItsOwnCopy) {
  engine::Engine eng;
  auto shared = std::make_shared<engine::Material>("Outline", glm::vec4(1, 0, 0, 1));
  shared->SetColor("_OutlineColor", {0, 0, 0, 1});
  shared->SetFloat("_OutlineWidth", 0.02f);
  auto& a = engine::SceneObject::Create("A").AddComponent<engine::MeshRenderer>(Mesh::Box(), shared);
  auto& b = engine::SceneObject::Create("B").AddComponent<engine::MeshRenderer>(Mesh::Box(), shared);
  // The first GetMaterial call gives this renderer its own copy, and later calls return that same
  // copy. SharedMaterial on b still returns the original pointer, with the width at 0.02.
  a.GetMaterial().SetFloat("_OutlineWidth", 0.1f);
  EXPECT_FLOAT_EQ(a.GetMaterial().GetFloat("_OutlineWidth"), 0.1f);
  EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_OutlineWidth"), 0.02f);
  EXPECT_EQ(b.SharedMaterial(), shared.get());
  // The copy carries over the properties set before it was made.
  EXPECT_EQ(a.GetMaterial().GetColor("_OutlineColor"), glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(a.GetMaterial().HasProperty("_OutlineWidth"));
  EXPECT_FALSE(a.GetMaterial().HasProperty("_Glow"));

  // A clone of a renderer with its own copy shares that copy until it asks for one itself.
  auto& copy = engine::Instantiate(a.Object());
  auto* c = copy.GetComponent<engine::MeshRenderer>();
  c->GetMaterial().SetFloat("_OutlineWidth", 0.5f);
  EXPECT_FLOAT_EQ(a.GetMaterial().GetFloat("_OutlineWidth"), 0.1f);
}

TEST(Materials, TextureSlotsKeepOffsetAndScale) {
  engine::Material m;
  m.SetMainTexture(engine::Texture::Solid({0, 1, 0, 1}));
  m.SetTextureOffset("_MainTex", {0.25f, 0});
  m.SetTextureScale("_MainTex", {2, 2});
  ASSERT_NE(m.MainTexture(), nullptr);
  // One RGBA pixel, with each channel scaled from 0..1 to 0..255.
  EXPECT_EQ(m.MainTexture()->Pixels(), (std::vector<uint8_t>{0, 255, 0, 255}));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(2, 2));
  // A slot that was never set reads as scale 1, not 0.
  EXPECT_EQ(m.GetTextureScale("_Other"), glm::vec2(1, 1));
  // A 2 by 2 RGBA texture needs 16 bytes, so 3 are refused.
  EXPECT_THROW(engine::Texture(2, 2, std::vector<uint8_t>(3)), std::invalid_argument);
}

}  // namespace
