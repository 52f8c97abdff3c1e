/*
 * Gives a renderer private material copies the first time they are asked for, and shares them
 * until then.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(material));
  else sharedMaterials.front() = std::move(material);
  // Makes the next GetMaterials call copy again, so the material passed in isn't altered through
  // this renderer.
  _ownsMaterials = false;
}

std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
  if (!_ownsMaterials) {
    // Null entries stay, keeping the positions.
    for (auto& m : sharedMaterials)
      if (m) m = std::make_shared<Material>(*m);
    _ownsMaterials = true;
  }
  return sharedMaterials;
}

Material& MeshRenderer::GetMaterial() {
  auto& materials = GetMaterials();
  if (materials.empty() || !materials.front()) throw std::logic_error("the renderer has no material");
  return *materials.front();
}

}  // namespace engine
