#pragma once
// One binding of the container, with its type erased: a source that makes the main object once,
// and the contract types it answers for (each with the cast from the main type).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::di {

class Container;

namespace detail {

using Cast = void* (*)(void*);

template <class From, class To>
void* CastTo(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

struct Binding {
  std::type_index mainType = typeid(void);
  std::string mainName;
  std::vector<std::pair<std::type_index, Cast>> contracts;
  // Makes the main object; empty when the main type cannot be made without a source.
  std::function<void*(Container&, Binding&)> source;
  bool nonLazy = false;
  bool making = false;
  bool made = false;
  void* instance = nullptr;
  // Set for components of template instances, so a destroyed one is reported, not handed out.
  bool fromTemplate = false;
  std::string templatePath;
  Ref<Component> component;

  void* As(std::type_index contract) const {
    for (auto& [type, cast] : contracts)
      if (type == contract) return cast(instance);
    return nullptr;
  }
  void SetContractCast(std::type_index contract, Cast cast) {
    for (auto& entry : contracts)
      if (entry.first == contract) {
        entry.second = cast;
        return;
      }
    contracts.emplace_back(contract, cast);
  }
};

}  // namespace detail
}  // namespace engine::di
