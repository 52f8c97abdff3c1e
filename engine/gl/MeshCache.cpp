/*
 * Turns meshes into GPU buffers on first use and reuses them on later frames. Get uploads a mesh
 * when it is new or its vertex or index count has changed, then stamps the entry with the frame.
 * Collect reads that stamp to drop entries that went unused or whose mesh is gone. Uploading,
 * releasing and destruction call OpenGL, so they need a current context.
 */
#include "engine/gl/MeshCache.h"

#include <glm/gtx/hash.hpp>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine::gl {
namespace {

// Position, normal, uv and the normal averaged over every vertex at the same place, which the
// outline pass pushes along so that hard-edged shapes keep a closed hull.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec3 smoothNormal;
};

constexpr uint64_t kKeepFrames = 120;

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : _meshes) Release(gpu);
}

GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame) {
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  // A mesh seen for the first time gets an empty entry here, whose zero vao forces the upload.
  GpuMesh& gpu = _meshes[mesh];
  if (gpu.vao == 0 || gpu.vertexCount != mesh->positions.size() ||
      gpu.indexCount != static_cast<GLsizei>(mesh->indices.size()))
    Upload(*mesh, gpu);
  gpu.lastUsedFrame = frame;
  return &gpu;
}

void MeshCache::Collect(uint64_t frame) {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    // An entry last used in frame 10 survives frame 130 and is released in frame 131.
    if (it->first.expired() || frame - it->second.lastUsedFrame > kKeepFrames) {
      Release(it->second);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  const std::size_t n = mesh.positions.size();
  std::vector<Vertex> vertices(n);
  std::unordered_map<glm::vec3, glm::vec3> summed;
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    vertices[i] = {mesh.positions[i], normal, i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f), {}};
    // Keyed by exact position, so vertices split for hard edges add up only when their coordinates
    // are equal.
    summed[mesh.positions[i]] += normal;
  }
  for (auto& v : vertices) {
    glm::vec3 s = summed[v.position];
    // Cube corner normals along x, y and z sum to (1, 1, 1), giving about 0.577 on each axis.
    // Opposite normals cancel to nearly zero, which cannot be normalised, so the vertex keeps its
    // own.
    v.smoothNormal = glm::dot(s, s) > 1e-12f ? glm::normalize(s) : v.normal;
  }
  // Indices past the vertices would read outside the buffer.
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  // Leftover indices that do not fill a triangle are dropped: 7 indices give at most two
  // triangles.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
      indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});

  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first and stay bound until the
  // setup ends.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, smoothNormal)));
  glBindVertexArray(0);
  gpu.vertexCount = n;
  gpu.boundsCentre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
  gpu.boundsRadius = 0.0f;
  // The farthest vertex sets the radius, so the sphere around the centre encloses the mesh.
  for (const glm::vec3& p : mesh.positions) gpu.boundsRadius = std::max(gpu.boundsRadius, glm::length(p - gpu.boundsCentre));
  // The count that decides a re-upload is the mesh's own; the drawn one skips broken triangles.
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.drawCount = static_cast<GLsizei>(indices.size());
}

void MeshCache::Release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Zeroed names make a second release harmless and let Upload generate new ones.
  gpu = {};
}

}  // namespace engine::gl
