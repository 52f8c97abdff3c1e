#pragma once
// Places rectangles in a square page row by row (shelves); used by the sprite and glyph atlases.
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine::gl {

class ShelfPacker {
 public:
  explicit ShelfPacker(int size) : _size(size) {}
  int Size() const { return _size; }
  // The lower-left corner of a free w x h place, or nothing when the page is full.
  std::optional<glm::ivec2> Place(int w, int h);
  void Clear() { _shelves.clear(); }

 private:
  struct Shelf {
    int y, height, used;
  };
  int _size;
  std::vector<Shelf> _shelves;
};

}  // namespace engine::gl
