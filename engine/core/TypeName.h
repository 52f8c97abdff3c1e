#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The readable, unqualified-by-template name of a type, for error messages and logs.
std::string DemangledName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
