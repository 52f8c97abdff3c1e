/*
 * Demangles a type's name through the C++ ABI, keeping the raw name if that fails, then cuts
 * leading namespaces.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler's buffer comes from malloc, so free must release it, not delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = DemangledName(type);
  // Drop namespaces outside template arguments: "a::b::C<x::Y>" -> "C<x::Y>".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // For "a::b::C<x::Y>" start becomes 3, then 6; the later "::" sits at depth 1 and is
      // skipped.
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace engine
