/*
 * Keeps a mutex-guarded list of live render textures: construction adds the object and destruction
 * removes it. The pointers handed out are borrowed and stay usable just while their textures live.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace engine {
namespace {
struct Registry {
  std::mutex mutex;
  std::vector<RenderTexture*> textures;
};
Registry& TheRegistry() {
  static Registry r;
  return r;
}
}  // namespace

// Clamping negatives to 0 keeps the size_t product small: -4 x 8 asks for 0 bytes, then the base
// constructor throws before anything is registered.
RenderTexture::RenderTexture(int width, int height, std::string graphicsFormat)
    : Texture(width, height, std::vector<uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4)),
      _graphicsFormat(std::move(graphicsFormat)) {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.textures.push_back(this);
}

RenderTexture::~RenderTexture() {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::erase(r.textures, this);
}

std::vector<RenderTexture*> RenderTexture::Loaded() {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.textures;
}

}  // namespace engine
