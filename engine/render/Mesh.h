#pragma once
// Triangle meshes, built procedurally: the game has no model files.
#include "engine/core/Asset.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh : public Asset {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Every shape is centred on the origin and fits a unit size unless told otherwise.
  static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
  static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(1.0f));  // in XZ, facing +Y
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along Y.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
  // A triangular prism along Z with its apex up: the shape of a blade edge or a ramp.
  static std::shared_ptr<Mesh> Prism(glm::vec3 size = glm::vec3(1.0f));

  std::size_t TriangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds in mesh space.
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

 private:
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal);
};

}  // namespace engine
