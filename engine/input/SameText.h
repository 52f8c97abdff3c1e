#pragma once
// Names and paths of the input description compare without regard to case.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine::input::detail {

inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace engine::input::detail
