#pragma once
// The 32 object layers and their names. The engine names a few built-in ones; a game names its
// own at boot (SetName) together with the collision matrix (Physics::IgnoreLayerCollision).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUi = 5;

  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }

  // Names a layer (an empty name clears it); throws std::out_of_range outside 0..31.
  static void SetName(int layer, std::string_view name);
  // Back to the built-in names only.
  static void ResetNames();
};

}  // namespace engine
