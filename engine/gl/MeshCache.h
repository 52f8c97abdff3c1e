#pragma once
// Meshes on the GPU, uploaded on first draw and dropped once their mesh is gone. A mesh whose
// vertex or index count changed is uploaded again.
#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <map>
#include <memory>

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;  // the mesh's own count, to notice a change
  GLsizei drawCount = 0;   // indices drawn
  std::size_t vertexCount = 0;
  uint64_t lastUsedFrame = 0;
  // A sphere around every vertex, in mesh space: what view culling tests.
  glm::vec3 boundsCentre{0.0f};
  float boundsRadius = 0.0f;
  bool instancing = false;  // the VAO's per-instance attributes are set up
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Null for an empty mesh.
  GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame);
  // Frees what was not drawn for a while or whose mesh is gone.
  void Collect(uint64_t frame);
  std::size_t Size() const { return _meshes.size(); }

 private:
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Release(GpuMesh& gpu);

  std::map<std::weak_ptr<Mesh>, GpuMesh, std::owner_less<std::weak_ptr<Mesh>>> _meshes;
};

}  // namespace engine::gl
