#pragma once
// Operations of components that templates bind by name, e.g. a button's click to
// "MergeTableCanvas.SetDefaultSortingOrder". A binding holds the target object and the name, so
// it survives cloning: a target inside the cloned tree becomes its copy. Names are the
// component's short type name, a dot and the operation's name; "GameObject.SetActive" (bool)
// is built in. An operation takes no argument or one bool, int, float or string, given at the
// binding.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>

namespace engine::ui {

using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct PersistentCall {
  Ref<SceneObject> target;
  std::string operation;
  OperationArgument argument;
};

class Operations {
 public:
  using Invoker = std::function<void(SceneObject& target, const OperationArgument& argument)>;

  // Registers (or replaces) an operation under "Type.Name"; argumentIndex is the variant index
  // of its argument (0 for none).
  static void Add(const std::string& fullName, std::size_t argumentIndex, Invoker invoker);
  static bool Has(const std::string& fullName);
  // Throws std::invalid_argument for an unknown name or an argument of the wrong type.
  static void Check(const std::string& fullName, const OperationArgument& argument);
  // Calls the operation on the target; a missing target, component or name is logged and skipped.
  static void Invoke(const PersistentCall& call);
};

namespace detail {
template <class A>
constexpr std::size_t ArgumentIndex() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return 1;
  else if constexpr (std::is_same_v<D, int>) return 2;
  else if constexpr (std::is_same_v<D, float>) return 3;
  else {
    static_assert(std::is_same_v<D, std::string>, "operations take a bool, int, float or string");
    return 4;
  }
}
[[noreturn]] void ThrowMissingComponent(const std::string& type, const SceneObject& target);
}  // namespace detail

// Registers T::method as "T.name"; returns true so it can initialise a static.
template <class T, class R>
bool RegisterOperation(const std::string& name, R (T::*method)()) {
  std::string type = TypeName<T>();
  Operations::Add(type + "." + name, 0, [method, type](SceneObject& target, const OperationArgument&) {
    T* component = target.GetComponent<T>();
    if (!component) detail::ThrowMissingComponent(type, target);
    (component->*method)();
  });
  return true;
}

template <class T, class R, class A>
bool RegisterOperation(const std::string& name, R (T::*method)(A)) {
  constexpr std::size_t index = detail::ArgumentIndex<A>();
  std::string type = TypeName<T>();
  Operations::Add(type + "." + name, index, [method, type](SceneObject& target, const OperationArgument& argument) {
    T* component = target.GetComponent<T>();
    if (!component) detail::ThrowMissingComponent(type, target);
    (component->*method)(std::get<index>(argument));
  });
  return true;
}

}  // namespace engine::ui
