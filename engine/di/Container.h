#pragma once
// The dependency-injection container: single-instance bindings, lazy (made on first resolve) or
// eager (NonLazy, made by ResolveEagerBindings), each answering for its class, its listed
// interfaces, or both. Classes take their constructor arguments from the container through an
// Inject list (Inject.h); components opt in to injection per type with RegisterInjectable.
//
// The container owns what it constructs and, when destroyed, destroys it in reverse creation
// order, template instances of its bindings included.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/di/Binding.h"
#include "engine/di/ContainerError.h"
#include "engine/di/Inject.h"
#include "engine/di/PlaceholderFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
struct InstantiateOptions;
}  // namespace engine

namespace engine::di {

class Instantiator;
template <class T>
class BindingBuilder;
template <class T>
class BindBuilder;
template <class T, class TFactory>
class FactoryBindingBuilder;

namespace detail {
// What FromNew can make: a concrete class that is not a component (components come from templates).
template <class T>
constexpr bool CanMakeNew() {
  if constexpr (std::is_abstract_v<T> || std::is_base_of_v<Component, T>) return false;
  else if constexpr (HasInject<T>) return true;  // the Inject list itself is checked when it is used
  else return std::is_default_constructible_v<T>;
}
}  // namespace detail

class Container {
 public:
  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // ---- bindings (all single instance)
  // Answers for T; `.To<Impl>()` right after makes it answer for T only, made as Impl.
  template <class T>
  BindBuilder<T> Bind();
  // Answers for T and each listed interface, all with the same object.
  template <class T, class... I>
  BindingBuilder<T> BindInterfacesAndSelfTo();
  // Binds TFactory (a PlaceholderFactory<T>) as a single instance.
  template <class T, class TFactory>
  FactoryBindingBuilder<T, TFactory> BindFactory();

  // Components of type C (or derived from it) get construct called with arguments from the
  // container when the container instantiates or injects their objects; no other component is touched.
  template <class C, class... A>
  void RegisterInjectable(void (C::*construct)(A...));

  // ---- resolution
  template <class T>
  T& Resolve();
  // Nothing when T is unbound (an ambiguous or failing binding still throws).
  template <class T>
  T* TryResolve();
  template <class T>
  bool HasBinding() const;
  // Makes every NonLazy binding not made yet, in declaration order.
  void ResolveEagerBindings();

  // ---- record (tests)
  // Main type of each binding, in the order they were made; the container's own bindings are not in it.
  const std::vector<std::type_index>& CreationOrder() const { return _creationOrder; }
  template <class T>
  bool IsMade() const;

 private:
  template <class T>
  friend class BindingBuilder;
  template <class T>
  friend class BindBuilder;
  template <class T, class TFactory>
  friend class FactoryBindingBuilder;
  friend class Instantiator;

  struct Made {
    std::shared_ptr<void> object;
    Ref<SceneObject> root;
    Engine* engine = nullptr;
  };
  struct Injectable {
    std::type_index type;
    std::function<bool(Container&, Component&)> inject;
  };
  // Names what is being made, for cycle and missing-binding messages.
  struct PathEntry {
    std::string name;
    const detail::Binding* binding;
  };
  class PathScope {
   public:
    PathScope(Container& c, std::string name, const detail::Binding* binding) : _c(c) {
      _c._path.push_back({std::move(name), binding});
    }
    ~PathScope() { _c._path.pop_back(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    Container& _c;
  };

  detail::Binding& AddBinding(std::type_index mainType, std::string mainName);
  void AddContract(detail::Binding& binding, std::type_index contract, detail::Cast cast);
  // The contract's object (made now if needed), or null when unbound and not required.
  void* ResolveContract(const std::type_info& contract, bool required);
  bool IsContractMade(const std::type_info& contract) const;
  void* MakeBinding(detail::Binding& binding);
  std::string PathText() const;

  template <class T>
  std::unique_ptr<T> New();
  template <class T, class... A>
  std::unique_ptr<T> NewWith(Inject<A...>*);
  template <class A>
  A ResolveArg();
  template <class T>
  T* Adopt(std::unique_ptr<T> object);
  void AdoptSceneObject(SceneObject& root);

  // A new instance of a built-in template, in the persistent scene, injected before it wakes,
  // and its component of type T.
  template <class T>
  T& NewComponentFromResource(const std::string& path, SceneObject*& root);
  SceneObject& InstantiateResource(const std::string& path, const std::type_info& component,
                                   bool (*hasComponent)(const SceneObject&));
  SceneObject& InstantiateInjected(const SceneObject& original, const InstantiateOptions& options);
  void InjectTree(SceneObject& root);

  template <class T>
  static void SetFromNew(detail::Binding& binding);
  template <class T>
  static void SetCreate(PlaceholderFactory<T>& factory, std::function<T*()> create) {
    factory._create = std::move(create);
  }

  std::vector<std::unique_ptr<detail::Binding>> _bindings;  // declaration order
  std::unordered_map<std::type_index, std::vector<detail::Binding*>> _contracts;
  std::vector<Injectable> _injectables;
  std::vector<Made> _made;  // creation order
  std::vector<std::type_index> _creationOrder;
  std::vector<PathEntry> _path;
  std::unique_ptr<Instantiator> _instantiator;
};

}  // namespace engine::di

// The builders need the whole container; they are part of this header.
#include "engine/di/BindingBuilder.h"

namespace engine::di {

// ---------------------------------------------------------------- container templates

template <class T>
void Container::SetFromNew(detail::Binding& binding) {
  if constexpr (detail::CanMakeNew<T>())
    binding.source = [](Container& c, detail::Binding&) -> void* { return c.Adopt(c.New<T>()); };
  else if constexpr (!std::is_abstract_v<T> && !std::is_base_of_v<Component, T>)
    static_assert(detail::CanMakeNew<T>(), "FromNew: the class has no Inject list and no default constructor");
}

template <class T>
BindBuilder<T> Container::Bind() {
  detail::Binding& b = AddBinding(typeid(T), TypeName<T>());
  AddContract(b, typeid(T), &detail::CastTo<T, T>);
  if constexpr (detail::CanMakeNew<T>()) SetFromNew<T>(b);
  return BindBuilder<T>(*this, b);
}

template <class T, class... I>
BindingBuilder<T> Container::BindInterfacesAndSelfTo() {
  static_assert((std::is_base_of_v<I, T> && ...), "BindInterfacesAndSelfTo<T, I...>: T must implement every I");
  detail::Binding& b = AddBinding(typeid(T), TypeName<T>());
  AddContract(b, typeid(T), &detail::CastTo<T, T>);
  (AddContract(b, typeid(I), &detail::CastTo<T, I>), ...);
  if constexpr (detail::CanMakeNew<T>()) SetFromNew<T>(b);
  return BindingBuilder<T>(*this, b);
}

template <class T, class TFactory>
FactoryBindingBuilder<T, TFactory> Container::BindFactory() {
  static_assert(std::is_base_of_v<PlaceholderFactory<T>, TFactory>, "BindFactory<T, F>: F must derive from PlaceholderFactory<T>");
  detail::Binding& b = AddBinding(typeid(TFactory), TypeName<TFactory>());
  AddContract(b, typeid(TFactory), &detail::CastTo<TFactory, TFactory>);
  b.source = [](Container& c, detail::Binding&) -> void* { return c.Adopt(c.New<TFactory>()); };
  return FactoryBindingBuilder<T, TFactory>(*this, b);
}

template <class C, class... A>
void Container::RegisterInjectable(void (C::*construct)(A...)) {
  static_assert(std::is_base_of_v<Component, C>, "RegisterInjectable takes an operation of a component");
  static_assert((detail::InjectArg<A>::valid && ...), "an injected operation takes references (X&) or pointers (X*)");
  auto inject = [construct](Container& c, Component& component) -> bool {
    auto* target = dynamic_cast<C*>(&component);
    if (!target) return false;
    PathScope scope(c, TypeName<C>() + ".Construct", nullptr);
    std::tuple<A...> args{c.ResolveArg<A>()...};  // braces: resolved left to right
    std::apply([&](auto&&... a) { (target->*construct)(a...); }, args);
    return true;
  };
  for (auto& entry : _injectables)
    if (entry.type == typeid(C)) {
      entry.inject = std::move(inject);
      return;
    }
  _injectables.push_back({typeid(C), std::move(inject)});
}

template <class T>
T& Container::Resolve() {
  static_assert(!std::is_reference_v<T>, "Resolve<T> takes the bound type itself");
  return *static_cast<T*>(ResolveContract(typeid(T), true));
}

template <class T>
T* Container::TryResolve() {
  static_assert(!std::is_reference_v<T>, "TryResolve<T> takes the bound type itself");
  return static_cast<T*>(ResolveContract(typeid(T), false));
}

template <class T>
bool Container::HasBinding() const {
  auto it = _contracts.find(typeid(T));
  return it != _contracts.end() && !it->second.empty();
}

template <class T>
bool Container::IsMade() const {
  return IsContractMade(typeid(T));
}

template <class A>
A Container::ResolveArg() {
  using Bound = typename detail::InjectArg<A>::Bound;
  if constexpr (std::is_pointer_v<A>) return &Resolve<Bound>();
  else return Resolve<Bound>();
}

template <class T>
std::unique_ptr<T> Container::New() {
  return NewWith<T>(static_cast<typename detail::InjectListOf<T>::type*>(nullptr));
}

template <class T, class... A>
std::unique_ptr<T> Container::NewWith(Inject<A...>*) {
  constexpr bool argsOk = (detail::InjectArg<A>::valid && ...);
  constexpr bool ctorOk = std::is_constructible_v<T, A...>;
  static_assert(!std::is_abstract_v<T>, "an abstract class cannot be constructed: bind it To<a class>()");
  static_assert(argsOk, "an Inject list holds references (X&) or pointers (X*) to bound types");
  static_assert(std::is_abstract_v<T> || !argsOk || ctorOk,
                "the class is not constructible from its Inject list (without one: not default-constructible; "
                "an Inject alias inherited from a base class counts too)");
  if constexpr (!std::is_abstract_v<T> && argsOk && ctorOk) {
    std::tuple<A...> args{ResolveArg<A>()...};  // braces: resolved left to right
    return std::apply([](auto&&... a) { return std::make_unique<T>(a...); }, args);
  } else {
    return nullptr;
  }
}

template <class T>
T* Container::Adopt(std::unique_ptr<T> object) {
  T* p = object.get();
  _made.push_back({std::shared_ptr<void>(std::move(object)), {}, nullptr});
  return p;
}

template <class T>
T& Container::NewComponentFromResource(const std::string& path, SceneObject*& root) {
  auto has = [](const SceneObject& o) { return o.FindComponentInChildren<T>(true) != nullptr; };
  SceneObject& made = InstantiateResource(path, typeid(T), has);
  T* component = made.FindComponentInChildren<T>(true);
  if (!component)
    throw ContainerError("di: the " + TypeName<T>() + " of built-in template '" + path + "' was destroyed as it woke");
  root = &made;
  return *component;
}

}  // namespace engine::di
