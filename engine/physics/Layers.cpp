/*
 * Keeps one table of 32 layer names for the whole process, filled with the built-in names on first
 * use. Lookups scan it by index, so a name given to two layers resolves to the lower one.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, Layers::kCount> BuiltInNames() {
  std::array<std::string, Layers::kCount> names;
  names[Layers::kDefault] = "Default";
  names[Layers::kTransparentFX] = "TransparentFX";
  names[Layers::kIgnoreRaycast] = "Ignore Raycast";
  names[Layers::kWater] = "Water";
  names[Layers::kUi] = "UI";
  return names;
}

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = BuiltInNames();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name becomes -1, whose mask is 0; "Water" and "UI" give 16 | 32 = 48.
  for (auto name : names) mask |= Mask(NameToLayer(name));
  return mask;
}

void Layers::SetName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("layer must be within 0..31");
  Names()[layer] = std::string(name);
}

void Layers::ResetNames() { Names() = BuiltInNames(); }

}  // namespace engine
