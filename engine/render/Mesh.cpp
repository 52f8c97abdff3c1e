/*
 * Builds shapes by appending to parallel vertex arrays and an index list, three indices to a
 * triangle. Positions, normals and uvs must grow together, because one index addresses all three.
 * Flat-faced shapes repeat corners so that each face has its own normal, while round ones share
 * vertices between neighbouring triangles for smooth shading. Each helper numbers its vertices
 * from the current array size, so pieces can be appended one after another.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {

// Corners go round the face counter-clockwise as seen from the side `n` points to. The normal is
// stored as given, so it must agree with that order.
void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  // Read before the insert, while it is still the first new vertex's index. A box's second quad
  // starts at 4 and gets 4, 5, 6 and 4, 6, 7.
  auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), {a, b, c, d});
  normals.insert(normals.end(), {n, n, n, n});
  uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
  auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), {a, b, c});
  normals.insert(normals.end(), {n, n, n});
  uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  // Half extents, so a size of 2 spans -1 to 1.
  glm::vec3 h = size * 0.5f;
  // Counter-clockwise seen from outside.
  m->AddQuad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  m->AddQuad({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
  m->AddQuad({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  m->AddQuad({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  m->AddQuad({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
  m->AddQuad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size) {
  auto m = std::make_shared<Mesh>();
  glm::vec2 h = size * 0.5f;
  // Starts at the +Z edge, so that the order is counter-clockwise seen from above.
  m->AddQuad({-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, {-h.x, 0, -h.y}, {0, 1, 0});
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Lower counts would enclose no volume, and zero would divide by zero below.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    // Runs from the +Y pole at 0 down to the -Y pole at pi.
    float phi = v * glm::pi<float>();
    // One column more than there are segments: the last repeats the first position with u = 1
    // instead of 0, so the texture doesn't run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float theta = u * glm::two_pi<float>();
      glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      // The unit direction serves as normal and, scaled, as position.
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->uvs.emplace_back(u, 1.0f - v);
    }
  }
  // The index step from one latitude to the next, counting the seam column.
  auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // `b` lies directly below `a`: with 24 segments, r = 1 and s = 2 give 27 and 52.
      uint32_t a = r * row + s, b = a + row;
      // At each pole one of the two triangles shrinks to practically nothing, as its row is a
      // single point there.
      m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  return m;
}

namespace {
// A ring of vertices at height y, radius r; returns the first index.
uint32_t Ring(Mesh& m, float y, float r, int segments, glm::vec3 normalBias, float v) {
  auto first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / segments;
    float theta = u * glm::two_pi<float>();
    glm::vec3 dir(std::cos(theta), 0, std::sin(theta));
    m.positions.push_back(dir * r + glm::vec3(0, y, 0));
    // A zero bias leaves the normal horizontal, as a cylinder's side needs; a y bias tilts it up
    // or down.
    m.normals.push_back(glm::normalize(dir + normalBias));
    m.uvs.emplace_back(u, v);
  }
  return first;
}
// Joins two rings made with the same segment count. Swapping lower and upper would turn the
// triangles inwards.
void Stitch(Mesh& m, uint32_t lower, uint32_t upper, int segments) {
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    m.indices.insert(m.indices.end(), {lower + s, upper + s, lower + s + 1, lower + s + 1, upper + s, upper + s + 1});
}
// Makes its own rim vertices, since the side's have horizontal normals and a cap needs vertical
// ones.
void Cap(Mesh& m, float y, float r, int segments, bool up) {
  auto centre = static_cast<uint32_t>(m.positions.size());
  glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  m.positions.emplace_back(0, y, 0);
  m.normals.push_back(n);
  m.uvs.emplace_back(0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    float theta = static_cast<float>(s) / segments * glm::two_pi<float>();
    m.positions.emplace_back(std::cos(theta) * r, y, std::sin(theta) * r);
    m.normals.push_back(n);
    // Maps the rim to a circle of radius 0.5 around the texture's centre.
    m.uvs.emplace_back(0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta));
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    // Rim vertex s is centre + s + 1. The two caps use opposite orders so that both face outwards.
    if (up) m.indices.insert(m.indices.end(), {centre, centre + s + 2, centre + s + 1});
    else m.indices.insert(m.indices.end(), {centre, centre + s + 1, centre + s + 2});
  }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  float h = height * 0.5f;
  uint32_t lower = Ring(*m, -h, radius, segments, {}, 0.0f);
  uint32_t upper = Ring(*m, h, radius, segments, {}, 1.0f);
  Stitch(*m, lower, upper, segments);
  Cap(*m, h, radius, segments, true);
  Cap(*m, -h, radius, segments, false);
  return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  // Half the straight part: height 2 and radius 0.5 leave 0.5, so the tip is at 1. A height below
  // twice the radius gives 0, a plain sphere.
  float body = std::max(0.0f, height * 0.5f - radius);
  std::vector<uint32_t> ringStarts;
  // Bottom hemisphere, then top, latitude by latitude.
  for (int r = 0; r <= rings; ++r) {
    // The angle climbs from -90 degrees at the lower tip to 0 at the equator.
    float a = -glm::half_pi<float>() + glm::half_pi<float>() * r / rings;
    ringStarts.push_back(Ring(*m, -body + std::sin(a) * radius, std::cos(a) * radius, segments,
                              {0, std::sin(a) * 4.0f, 0}, 0.0f));
  }
  // Starts again at the equator, so two equal rings lie `body` below and above the centre; the
  // band between them is the straight side.
  for (int r = 0; r <= rings; ++r) {
    float a = glm::half_pi<float>() * r / rings;
    ringStarts.push_back(Ring(*m, body + std::sin(a) * radius, std::cos(a) * radius, segments,
                              {0, std::sin(a) * 4.0f, 0}, 1.0f));
  }
  // Rings were stored bottom to top, as Stitch requires. The default 8 rings store 18 and make 17
  // bands.
  for (std::size_t i = 0; i + 1 < ringStarts.size(); ++i) Stitch(*m, ringStarts[i], ringStarts[i + 1], segments);
  return m;
}

std::shared_ptr<Mesh> Mesh::Prism(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  // The triangle at +Z; the next line holds its twin at -Z.
  glm::vec3 l0(-h.x, -h.y, h.z), r0(h.x, -h.y, h.z), t0(0, h.y, h.z);
  glm::vec3 l1(-h.x, -h.y, -h.z), r1(h.x, -h.y, -h.z), t1(0, h.y, -h.z);
  m->AddTriangle(l0, r0, t0, {0, 0, 1});
  m->AddTriangle(r1, l1, t1, {0, 0, -1});
  m->AddQuad(l1, r1, r0, l0, {0, -1, 0});
  // Perpendicular to the slope, which runs (-h.x, 2 * h.y): a unit prism gets about (0.89, 0.45).
  m->AddQuad(r0, r1, t1, t0, glm::normalize(glm::vec3(h.y * 2, h.x, 0)));
  m->AddQuad(l1, l0, t0, t1, glm::normalize(glm::vec3(-h.y * 2, h.x, 0)));
  return m;
}

// Scans every vertex on each call. It starts from the first one, not zero, so a mesh away from the
// origin isn't stretched to include it.
glm::vec3 Mesh::BoundsMin() const {
  glm::vec3 v(0.0f);
  if (positions.empty()) return v;
  v = positions.front();
  for (auto& p : positions) v = glm::min(v, p);
  return v;
}

// With no vertices both bounds are zero, a box of no size.
glm::vec3 Mesh::BoundsMax() const {
  glm::vec3 v(0.0f);
  if (positions.empty()) return v;
  v = positions.front();
  for (auto& p : positions) v = glm::max(v, p);
  return v;
}

}  // namespace engine
