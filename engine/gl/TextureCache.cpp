/*
 * Keeps one GL texture per engine texture pointer and uploads it again when its fingerprint
 * changes. Get stamps the entry with the frame and Collect drops entries left unstamped too long,
 * so both need the same rising frame counter. The cache owns the names it returns: one becomes
 * invalid once its entry is replaced or collected.
 */
#include "engine/gl/TextureCache.h"

namespace engine::gl {
namespace {
constexpr uint64_t kKeepFrames = 120;

// The running hash is shifted into each step, so the order of the values matters as well as the
// values.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
}  // namespace

// The caller owns the returned name, and the texture stays bound to GL_TEXTURE_2D on the active
// unit.
GLuint CreateTexture(int width, int height, const uint8_t* pixels, bool repeat, bool smooth) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return name;
}

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  _white = CreateTexture(1, 1, white, true, false);
}

TextureCache::~TextureCache() {
  for (auto& [texture, entry] : _textures) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &_white);
}

uint64_t TextureCache::Fingerprint(const Texture& texture) {
  const auto& px = texture.Pixels();
  uint64_t h = Mix(texture.Version(), static_cast<uint64_t>(texture.Width()) << 32 | static_cast<uint32_t>(texture.Height()));
  h = Mix(h, reinterpret_cast<uintptr_t>(px.data()));
  const std::size_t count = px.size() / 4;
  const std::size_t samples = count < 64 ? count : 64;
  for (std::size_t i = 0; i < samples; ++i) {
    // Spreads at most 64 samples evenly: 640 pixels are read at 0, 10, 20 and so on up to 630. A
    // change between samples shows only through the version, size or storage. An empty texture
    // skips the loop, so samples = 0 never divides.
    std::size_t at = (count * i / samples) * 4;
    uint32_t rgba = static_cast<uint32_t>(px[at]) | static_cast<uint32_t>(px[at + 1]) << 8 |
                    static_cast<uint32_t>(px[at + 2]) << 16 | static_cast<uint32_t>(px[at + 3]) << 24;
    h = Mix(h, rgba);
  }
  return h;
}

GLuint TextureCache::Get(const Texture* texture, uint64_t frame) {
  if (!texture) return _white;
  Entry& entry = _textures[texture];
  uint64_t fingerprint = Fingerprint(*texture);
  if (entry.name == 0 || entry.fingerprint != fingerprint) {
    if (entry.name) glDeleteTextures(1, &entry.name);
    entry.name = CreateTexture(texture->Width(), texture->Height(), texture->Pixels().data(), true, true);
    entry.fingerprint = fingerprint;
  }
  entry.lastUsedFrame = frame;
  return entry.name;
}

// Keys are never dereferenced here, so entries of destroyed textures can still be removed.
void TextureCache::Collect(uint64_t frame) {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // An entry last used in frame 10 survives frame 130 and goes at 131. The subtraction is
    // unsigned, so a frame below lastUsedFrame would wrap and drop the entry.
    if (frame - it->second.lastUsedFrame > kKeepFrames) {
      glDeleteTextures(1, &it->second.name);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
