/*
 * Looks up named properties in one map per kind. The getters use find rather than operator[], so
 * reading an absent name returns a default without creating the property.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shader, glm::vec4 color) : _shader(std::move(shader)) { _colors["_Color"] = color; }

bool Material::HasProperty(const std::string& name) const {
  return _colors.count(name) || _floats.count(name) || _textures.count(name);
}

glm::vec4 Material::GetColor(const std::string& name) const {
  auto it = _colors.find(name);
  return it == _colors.end() ? glm::vec4(0.0f) : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? 0.0f : it->second;
}

// A non-owning pointer. Null means either an absent name or a slot that has only an offset or
// scale.
Texture* Material::GetTexture(const std::string& name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? nullptr : it->second.texture.get();
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? glm::vec2(0.0f) : it->second.offset;
}

// An absent name gives 1, the same scale as a fresh slot.
glm::vec2 Material::GetTextureScale(const std::string& name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? glm::vec2(1.0f) : it->second.scale;
}

}  // namespace engine
