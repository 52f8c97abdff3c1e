#pragma once
// The 32 object layers and their names, as the project's physics settings define them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kCrowd = 3;  // the player's moving crowd
  static constexpr int kUi = 5;

  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace engine
