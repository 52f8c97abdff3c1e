#pragma once
#include <span>
#include <string_view>

namespace Assets {

struct EmbeddedStaticDataFile {
  // The resource path: "StaticData/Enemies/Enemy_01" for StaticData/Enemies/Enemy_01.json.
  std::string_view path;
  std::string_view text;
};

// Every configuration JSON under Assets/StaticData, compiled in, in path order.
std::span<const EmbeddedStaticDataFile> EmbeddedStaticData();

}  // namespace Assets
