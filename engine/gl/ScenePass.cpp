/*
 * Draws a frame's meshes, outline hulls and particles. Draw gathers items into three lists
 * (opaque, outlines, blended), sorts them and flattens their instance data into one buffer in that
 * same list order; DrawItems then walks a list and merges neighbours that can share a call. The
 * list order and the first-instance offsets must agree, or objects take each other's transforms.
 * Collect belongs after Draw, since the lists hold pointers into the mesh cache.
 */
#include "engine/gl/ScenePass.h"

#include "engine/core/Engine.h"
#include "engine/gl/Shaders.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace engine::gl {
namespace {

const Material& DefaultMaterial() {
  static const Material material;
  return material;
}

constexpr float kDefaultOutlineWidth = 2.0f;
// The narrowest outline rim drawn, in screen pixels.
constexpr float kSmallestRim = 1.0f;
// The first per-instance attribute location, and how many there are (a mat4, a mat3, three vectors).
constexpr GLuint kInstanceLocation = 4;
constexpr GLuint kInstanceLocations = 10;

// One corner of a particle square per vertex: centre (3), corner (2), size (1), colour (4).
constexpr int kParticleFloats = 10;
constexpr glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

// The six planes of the view volume (left, right, bottom, top, near, far), inside positive.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes column first, so the rows are picked out by hand. Clip space keeps -w <= x <= w,
  // which makes row 3 plus row 0 the left plane and row 3 minus row 0 the right; y and z follow
  // the same way.
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = {m[0][i], m[1][i], m[2][i], m[3][i]};
  std::array<glm::vec4, 6> planes = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                                     row[3] - row[1], row[3] + row[2], row[3] - row[2]};
  // With unit normals the plane equation yields a distance in world units, which can be held
  // against a radius.
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

// Whether the mesh's bounding sphere, placed by the model matrix and grown by the margin (an
// outline's rim), reaches into the view.
float MaxScale(const glm::mat4& model) {
  // The columns' lengths are the axis scales; the largest keeps the sphere around an unevenly
  // scaled mesh. Scales 1, 3 and 2 with radius 0.5 give 1.5.
  return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

bool InView(const std::array<glm::vec4, 6>& planes, const glm::mat4& model, const GpuMesh& mesh, float margin) {
  glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.boundsCentre, 1.0f));
  float radius = mesh.boundsRadius * MaxScale(model) + margin;
  // A sphere is rejected once it lies wholly behind one plane: with radius 1, a signed distance of
  // -1.5 culls and -0.5 does not. One just off a corner of the view may pass, which costs a draw
  // but hides nothing.
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace

ScenePass::ScenePass()
    : _meshProgram(shaders::kMeshVertex, shaders::kMeshFragment),
      _outlineProgram(shaders::kOutlineVertex, shaders::kOutlineFragment),
      _particleProgram(shaders::kParticleVertex, shaders::kParticleFragment) {
  _viewProjection = _meshProgram.Location("uViewProjection");
  _lightDirection = _meshProgram.Location("uLightDirection");
  _lightColor = _meshProgram.Location("uLightColor");
  _ambient = _meshProgram.Location("uAmbient");
  _outlineViewProjection = _outlineProgram.Location("uViewProjection");
  _outlineViewportSize = _outlineProgram.Location("uViewportSize");
  _meshProgram.Use();
  _meshProgram.Set("uMainTex", 0);
  glGenBuffers(1, &_instanceVbo);

  glGenVertexArrays(1, &_particleVao);
  glGenBuffers(1, &_particleVbo);
  glBindVertexArray(_particleVao);
  // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
  // pointers are set. Later glBufferData calls refill the same buffer and leave the array object
  // valid.
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  const GLsizei stride = kParticleFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &_particleVbo);
  glDeleteVertexArrays(1, &_particleVao);
  glDeleteBuffers(1, &_instanceVbo);
}

float ScenePass::OutlineWidthOf(const Material& material) {
  // The outline shader without a width of its own draws a thin default rim.
  if (!material.HasProperty("_OutlineWidth")) return material.Shader() == "Outline" ? kDefaultOutlineWidth : 0.0f;
  // A negative width counts as none. An explicit width, 0 included, overrides the outline shader's
  // default.
  return std::max(material.GetFloat("_OutlineWidth"), 0.0f);
}

void ScenePass::PrepareInstancing(GpuMesh& mesh) {
  if (mesh.instancing) return;
  // Enabled attributes and divisors live in the mesh's own vertex array object, so the flag lets
  // them be set once. The pointers are left to PointInstances, which moves them for each batch.
  glBindVertexArray(mesh.vao);
  for (GLuint i = 0; i < kInstanceLocations; ++i) {
    glEnableVertexAttribArray(kInstanceLocation + i);
    glVertexAttribDivisor(kInstanceLocation + i, 1);
  }
  mesh.instancing = true;
}

// Makes instance number first the start of the next instanced draw by moving the attribute
// pointers, as the draw call used takes no base instance. The mesh's array object must already be
// bound, because the pointers are stored there. With packed glm types an Instance is 34 floats or
// 136 bytes, so first = 3 starts at byte 408.
void ScenePass::PointInstances(std::size_t first) {
  // Re-pointing the instance attributes is cheap; changing uniforms between draws is not, on
  // software GL: it costs a copy of the whole uniform state per draw.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = first * sizeof(Instance);
  auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kInstanceLocation + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3)));
  glVertexAttribPointer(kInstanceLocation + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(kInstanceLocation + 8, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uvTransform)));
  glVertexAttribPointer(kInstanceLocation + 9, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, outlineWidth)));
}

void ScenePass::Draw(const View& view, uint64_t frame) {
  _stats = {};
  _opaque.clear();
  _outlines.clear();
  _blended.clear();
  Engine& engine = Engine::Current();
  const GLuint white = _textures.Get(nullptr, frame);

  const glm::mat4 viewProjection = view.ViewProjection();
  const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
  // For a perspective projection, pixels per world unit at a distance d are pixelScale / d.
  const float pixelScale = view.projection[1][1] * static_cast<float>(view.viewport.w) * 0.5f;
  for (MeshRenderer* r : engine.FindAllActive<MeshRenderer>()) {
    if (!r->Enabled() || !r->mesh) continue;
    // A std::map keeps its nodes in place as more meshes are added, so this pointer can sit in the
    // draw lists for the rest of the frame.
    GpuMesh* gpu = _meshes.Get(r->mesh, frame);
    if (!gpu) continue;
    const glm::mat4 model = r->GetTransform().LocalToWorldMatrix();
    // Screen pixels per world unit at the renderer's nearest point: how far its rim reaches.
    const float nearest = -(view.view * glm::vec4(glm::vec3(model * glm::vec4(gpu->boundsCentre, 1.0f)), 1.0f)).z -
                          gpu->boundsRadius * MaxScale(model);
    // With projection[1][1] of 1 and a viewport 800 high, pixelScale is 400: 10 units away one
    // unit spans 40 pixels, and a 2 pixel rim adds 0.05 units to the culling radius. At or behind
    // the camera plane the division would blow up or change sign, so a huge density stands in and
    // the margin nearly vanishes.
    const float pixelsPerUnit = nearest > 1e-3f ? pixelScale / nearest : 1e9f;
    float rim = 0.0f;
    for (auto& m : r->sharedMaterials)
      if (m) rim = std::max(rim, OutlineWidthOf(*m));
    if (!InView(planes, model, *gpu, rim / pixelsPerUnit)) {
      ++_stats.culled;
      continue;
    }
    PrepareInstancing(*gpu);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretching x by 2 scales a normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A negative determinant means the model flips the winding: scale (-1, 1, 1) does, (-1, -1, 1)
    // does not. DrawItems picks the front face from it.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const float depth = (view.view * model[3]).z;  // OpenGL view: more negative is farther
    auto add = [&](const Material& m) {
      glm::vec2 scale = m.GetTextureScale("_MainTex"), offset = m.GetTextureOffset("_MainTex");
      DrawItem base{gpu, _textures.Get(m.MainTexture(), frame), mirrored, false, depth,
                    {model, normalMatrix, m.Color(), {scale, offset}, 0.0f}};
      const bool blended = m.Color().a < 1.0f;
      // A rim narrower than a pixel would hardly show, and on software GL a hull costs as much
      // as its object.
      if (float width = OutlineWidthOf(m); width >= kSmallestRim) {
        glm::vec4 color = m.HasProperty("_OutlineColor") ? m.GetColor("_OutlineColor") : glm::vec4(0, 0, 0, 1);
        // The hull takes the white texture and an identity UV transform, so hulls of one mesh can
        // batch whatever textures their objects use.
        DrawItem hull{gpu, white, mirrored, true, depth, {model, normalMatrix, color, {1, 1, 0, 0}, width}};
        // Blended, the hull goes first so that the object shows over it.
        (blended ? _blended : _outlines).push_back(hull);
      }
      (blended ? _blended : _opaque).push_back(base);
    };
    if (r->sharedMaterials.empty()) add(DefaultMaterial());
    // Null slots are skipped. A list of nothing but nulls draws nothing, as the default material
    // stands in just for an empty list.
    for (auto& m : r->sharedMaterials)
      if (m) add(*m);
  }

  // Alike draws side by side, so that they go out as one.
  auto alike = [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.mirrored, a.mesh->vao, a.texture) < std::tie(b.mirrored, b.mesh->vao, b.texture);
  };
  std::stable_sort(_opaque.begin(), _opaque.end(), alike);
  std::stable_sort(_outlines.begin(), _outlines.end(), alike);
  // Farthest first, as depths in front of the camera are negative: -20 comes before -5. The sort
  // must be stable, since a hull has its object's depth and was pushed just ahead of it.
  std::stable_sort(_blended.begin(), _blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  // Flattened after sorting, so item i of a list sits at that list's offset plus i. With 4 opaque
  // items and 2 hulls, the blended ones start at instance 6.
  _instances.clear();
  for (auto* list : {&_opaque, &_outlines, &_blended})
    for (const DrawItem& item : *list) _instances.push_back(item.instance);

  Light* light = nullptr;
  for (Light* l : engine.FindAllActive<Light>())
    if (l->Enabled()) {
      light = l;
      break;
    }

  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  _program = -1;
  if (!_instances.empty()) {
    // glUniform calls write to the program in use, so each program is made current before its own
    // uniforms. The mesh program goes last because the opaque items come next.
    _outlineProgram.Use();
    glUniformMatrix4fv(_outlineViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform2f(_outlineViewportSize, static_cast<float>(view.viewport.z), static_cast<float>(view.viewport.w));
    _meshProgram.Use();
    _program = 0;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glm::vec3 direction{0.0f, -1.0f, 0.0f}, color{0.0f};
    if (light) {
      direction = glm::normalize(light->GetTransform().Forward());
      color = glm::vec3(light->color) * light->intensity;
    }
    const glm::vec4 ambient = RenderSettings::Ambient();
    glUniform3f(_lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(_lightColor, color.r, color.g, color.b);
    glUniform3f(_ambient, ambient.r, ambient.g, ambient.b);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
    DrawItems(_opaque, 0);
    DrawItems(_outlines, _opaque.size());
  }

  DrawParticles(view);

  if (!_blended.empty()) {
    // DrawParticles may have switched to its own program without touching _program, so the
    // remembered value is dropped and UseProgram binds again. The view uniforms are still in
    // place, as a blended item means the instance block above ran.
    _program = -1;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(_blended, _opaque.size() + _outlines.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
}

void ScenePass::DrawItems(const std::vector<DrawItem>& items, std::size_t firstInstance) {
  int frontFace = -1, cullFace = -1;
  GLuint texture = 0;
  for (std::size_t i = 0; i < items.size();) {
    const DrawItem& item = items[i];
    std::size_t end = i + 1;
    // Only neighbours merge, which keeps the blended list in its depth order.
    while (end < items.size() && items[end].mesh == item.mesh && items[end].texture == item.texture &&
           items[end].mirrored == item.mirrored && items[end].outline == item.outline)
      ++end;
    // Meshes wind counter-clockwise seen from outside; the view's mirror into OpenGL's
    // right-handed space turns that clockwise on screen, and a mirroring model turns it back.
    if (int face = item.mirrored ? 1 : 0; face != frontFace) {
      glFrontFace(item.mirrored ? GL_CCW : GL_CW);
      frontFace = face;
    }
    // An outline shows the hull's inside faces, behind the object: only a rim shows around it.
    if (int cull = item.outline ? 1 : 0; cull != cullFace) {
      glCullFace(item.outline ? GL_FRONT : GL_BACK);
      cullFace = cull;
    }
    UseProgram(item.outline);
    if (item.texture != texture) {
      glBindTexture(GL_TEXTURE_2D, item.texture);
      texture = item.texture;
    }
    glBindVertexArray(item.mesh->vao);
    PointInstances(firstInstance + i);
    const auto count = static_cast<GLsizei>(end - i);
    glDrawElementsInstanced(GL_TRIANGLES, item.mesh->drawCount, GL_UNSIGNED_INT, nullptr, count);
    // Objects and calls are counted apart: a batch of 5 alike meshes adds 1 to drawCalls and 5 to
    // meshDraws.
    ++_stats.drawCalls;
    (item.outline ? _stats.outlineDraws : _stats.meshDraws) += count;
    _stats.triangles += static_cast<uint64_t>(item.mesh->drawCount / 3) * static_cast<uint64_t>(count);
    i = end;
  }
}

void ScenePass::UseProgram(bool outline) {
  int program = outline ? 1 : 0;
  if (program == _program) return;
  (outline ? _outlineProgram : _meshProgram).Use();
  _program = program;
}

void ScenePass::DrawParticles(const View& view) {
  _particleVertices.clear();
  for (ParticleSystem* system : Engine::Current().FindAllActive<ParticleSystem>()) {
    if (!system->Enabled()) continue;
    // Those of a screen are the screen pass's.
    if (system->Object().GetComponentInParent<ui::Canvas>()) continue;
    for (const ParticleBillboard& b : system->Billboards()) {
      for (const glm::vec2& corner : kCorners)
        _particleVertices.insert(_particleVertices.end(), {b.position.x, b.position.y, b.position.z, corner.x, corner.y,
                                                           b.size, b.color.r, b.color.g, b.color.b, b.color.a});
      ++_stats.particles;
    }
  }
  if (_particleVertices.empty()) return;
  _particleProgram.Use();
  _particleProgram.Set("uView", view.view);
  _particleProgram.Set("uProjection", view.projection);
  // The squares are drawn whichever way they wind, so culling is off here; it is switched on again
  // below because the blended meshes still need it.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Particles go out in the order their systems list them, unsorted; without depth writes, one
  // cannot cut a hole in another.
  glDepthMask(GL_FALSE);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleVertices.size() * sizeof(float)),
               _particleVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVertices.size() / kParticleFloats));
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void ScenePass::Collect(uint64_t frame) {
  _meshes.Collect(frame);
  _textures.Collect(frame);
}

}  // namespace engine::gl
