/*
 * Stores each kind of property in its own map, so a colour and a float may carry the same name.
 * Setters create the entry they need, and getters fall back to defaults. The main colour and
 * texture are ordinary entries under fixed names, reached through thin wrappers.
 */
#pragma once
// A shader name with named colour, float and texture properties ("_Color", "_MainTex",
// "_OutlineColor", "_OutlineWidth"). Renderers share a material until one asks for its own copy.
#include "engine/core/Asset.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Copying duplicates the maps but shares the textures they point to. MeshRenderer relies on this
// for its own copies: recolouring one leaves the original alone.
class Material : public Asset {
 public:
  explicit Material(std::string shader = "Standard", glm::vec4 color = glm::vec4(1.0f));

  const std::string& Shader() const { return _shader; }
  void SetShader(std::string shader) { _shader = std::move(shader); }

  bool HasProperty(const std::string& name) const;
  void SetColor(const std::string& name, glm::vec4 color) { _colors[name] = color; }
  glm::vec4 GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  float GetFloat(const std::string& name) const;
  // Replaces only the texture; an offset or scale set earlier survives. A null texture still
  // leaves the slot, so HasProperty stays true.
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { _textures[name].texture = std::move(texture); }
  Texture* GetTexture(const std::string& name) const;
  // Creates the slot if needed, so the name is then listed even without a texture.
  void SetTextureOffset(const std::string& name, glm::vec2 offset) { _textures[name].offset = offset; }
  void SetTextureScale(const std::string& name, glm::vec2 scale) { _textures[name].scale = scale; }
  glm::vec2 GetTextureOffset(const std::string& name) const;
  glm::vec2 GetTextureScale(const std::string& name) const;
  // Every texture property set, in name order.
  std::vector<std::string> TexturePropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : _textures) names.push_back(name);
    return names;
  }

  // The main colour and texture.
  glm::vec4 Color() const { return GetColor("_Color"); }
  void SetColor(glm::vec4 color) { SetColor("_Color", color); }
  Texture* MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

 private:
  // Offset and scale live beside the texture so that they can be set in either order.
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };
  std::string _shader;
  std::map<std::string, glm::vec4> _colors;
  std::map<std::string, float> _floats;
  std::map<std::string, TextureSlot> _textures;
};

}  // namespace engine
