#pragma once
// The 3D pass: every active, enabled mesh renderer inside the view with each of its materials,
// lit by the first active light (directional, along its forward) plus the ambient colour; the
// outline hull of materials with the "Outline" shader or an "_OutlineWidth" of a pixel or more
// (a rim that many screen pixels wide, near or far, in "_OutlineColor"); particles as
// billboards; materials whose colour has alpha below 1 blended last, far to near. Draws of one
// mesh with one texture go out together as one instanced draw.
#include "engine/gl/GlApi.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/View.h"

#include <cstdint>
#include <vector>

namespace engine {
class Material;
}

namespace engine::gl {

struct ScenePassStats {
  int meshDraws = 0;
  int outlineDraws = 0;
  int culled = 0;  // renderers wholly outside the view
  int drawCalls = 0;
  int particles = 0;
  uint64_t triangles = 0;
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void Draw(const View& view, uint64_t frame);
  const ScenePassStats& Stats() const { return _stats; }
  // Releases GPU copies of meshes and textures nobody drew lately.
  void Collect(uint64_t frame);

  // The width of a material's outline rim in screen pixels; 0 for none.
  static float OutlineWidthOf(const Material& material);

 private:
  // What one draw of a mesh needs: the shader's per-instance attributes.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec4 color;
    glm::vec4 uvTransform;  // scale, offset
    float outlineWidth;
  };
  struct DrawItem {
    GpuMesh* mesh;
    GLuint texture;
    bool mirrored;
    bool outline;
    float depth;  // along the view, for blending order
    Instance instance;
  };

  void DrawItems(const std::vector<DrawItem>& items, std::size_t firstInstance);
  void UseProgram(bool outline);
  void DrawParticles(const View& view);
  void PrepareInstancing(GpuMesh& mesh);
  void PointInstances(std::size_t first);

  ShaderProgram _meshProgram;
  ShaderProgram _outlineProgram;
  ShaderProgram _particleProgram;
  GLint _viewProjection = -1, _lightDirection = -1, _lightColor = -1, _ambient = -1, _outlineViewProjection = -1,
        _outlineViewportSize = -1;
  MeshCache _meshes;
  TextureCache _textures;
  GLuint _instanceVbo = 0;
  std::vector<Instance> _instances;
  GLuint _particleVao = 0;
  GLuint _particleVbo = 0;
  std::vector<float> _particleVertices;
  std::vector<DrawItem> _opaque;
  std::vector<DrawItem> _outlines;
  std::vector<DrawItem> _blended;
  ScenePassStats _stats;
  int _program = -1;  // 0 meshes, 1 outlines
};

}  // namespace engine::gl
