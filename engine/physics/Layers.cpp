#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {

// Fixed for the whole project: the engine's built-in layers plus the game's own.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "Crowd", "Water", "UI", "DestroyedBossPart",
};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return std::string(kNames[layer]);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto name : names) mask |= Mask(NameToLayer(name));
  return mask;
}

}  // namespace engine
