#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Draws its mesh with its materials (the first is the main one; an outline is a second pass).
// Copies share mesh and materials, as instances of one template do.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh(std::move(mesh)) {
    sharedMaterials.push_back(std::move(material));
  }

  // A copy shares the materials again, even those the original made its own.
  MeshRenderer(const MeshRenderer& other) : Component(other), mesh(other.mesh), sharedMaterials(other.sharedMaterials) {}

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  Material* SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its main material, made on first use.
  Material& GetMaterial();
  // Own copies of every material.
  std::vector<std::shared_ptr<Material>>& GetMaterials();

 private:
  bool _ownsMaterials = false;
};


// The scene's one directional light; the renderer lights every mesh by the first active one.
class Light : public Component {
 public:
  glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
};

class RenderSettings {
 public:
  static glm::vec4& Ambient() {
    static glm::vec4 ambient{0.45f, 0.47f, 0.55f, 1.0f};
    return ambient;
  }
  static glm::vec4& BackgroundColor() {
    static glm::vec4 background{0.53f, 0.78f, 0.96f, 1.0f};
    return background;
  }
};

}  // namespace engine
