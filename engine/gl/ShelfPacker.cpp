#include "engine/gl/ShelfPacker.h"

namespace engine::gl {

std::optional<glm::ivec2> ShelfPacker::Place(int w, int h) {
  if (w <= 0 || h <= 0 || w > _size || h > _size) return std::nullopt;
  // The lowest shelf that is tall enough and not too wasteful.
  for (Shelf& s : _shelves)
    if (h <= s.height && h * 2 >= s.height && s.used + w <= _size) {
      glm::ivec2 at{s.used, s.y};
      s.used += w;
      return at;
    }
  int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
  if (top + h > _size) return std::nullopt;
  _shelves.push_back({top, h, w});
  return glm::ivec2{0, top};
}

}  // namespace engine::gl
