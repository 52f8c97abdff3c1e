#pragma once
// Textures on the GPU. Materials hand out plain pointers, so an entry is checked against the
// texture's version, size, pixel storage and a sample of its pixels before reuse: a new texture
// that happens to live where an old one did is uploaded afresh.
#include "engine/gl/GlApi.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>

namespace engine::gl {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture's GL name; a white pixel for null.
  GLuint Get(const Texture* texture, uint64_t frame);
  void Collect(uint64_t frame);
  std::size_t Size() const { return _textures.size(); }

  // Version, size, storage and a sample of the pixels.
  static uint64_t Fingerprint(const Texture& texture);

 private:
  struct Entry {
    GLuint name = 0;
    uint64_t fingerprint = 0;
    uint64_t lastUsedFrame = 0;
  };
  std::unordered_map<const Texture*, Entry> _textures;
  GLuint _white = 0;
};

// Uploads RGBA8 pixels (row 0 at the bottom) into a new texture object.
GLuint CreateTexture(int width, int height, const uint8_t* pixels, bool repeat, bool smooth);

}  // namespace engine::gl
