#pragma once
// A texture a camera can draw into. Every live one is listed, for debug tools that ask which
// render textures are loaded and who uses them. (The window's renderer does not draw into them yet.)
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string graphicsFormat = "R8G8B8A8_UNorm");
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  const std::string& GraphicsFormat() const { return _graphicsFormat; }

  // In creation order.
  static std::vector<RenderTexture*> Loaded();

 private:
  std::string _graphicsFormat;
};

}  // namespace engine
