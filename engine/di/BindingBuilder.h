#pragma once
// The builders that Container::Bind, BindInterfacesAndSelfTo and BindFactory return. Part of
// Container.h (it needs the whole container): include that one.
#include "engine/di/Container.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine::di {

template <class T>
class BindingBuilder {
 public:
  BindingBuilder(Container& container, detail::Binding& binding) : _container(&container), _binding(&binding) {}

  // Every binding is a single instance; accepted for the installer's readability.
  BindingBuilder& AsSingle() { return *this; }
  BindingBuilder& NonLazy() {
    _binding->nonLazy = true;
    return *this;
  }
  // Constructed with its Inject list (the default for classes that can be).
  BindingBuilder& FromNew() {
    static_assert(!std::is_base_of_v<Component, T>, "a component comes from a template, not FromNew");
    Container::SetFromNew<T>(*_binding);
    return *this;
  }
  // An object owned elsewhere.
  BindingBuilder& FromInstance(T& instance) {
    T* p = &instance;
    _binding->source = [p](Container&, detail::Binding&) -> void* { return p; };
    return *this;
  }
  // Called once, on first resolve; the object it returns is owned elsewhere.
  BindingBuilder& FromMethod(std::function<T&(Container&)> method) {
    _binding->source = [method = std::move(method)](Container& c, detail::Binding&) -> void* { return &method(c); };
    return *this;
  }
  // The T component of a new instance of the built-in template at path, in the persistent scene.
  BindingBuilder& FromComponentInNewPrefabResource(std::string path) {
    static_assert(std::is_base_of_v<Component, T>, "FromComponentInNewPrefabResource binds a component type");
    _binding->source = [path](Container& c, detail::Binding& b) -> void* {
      SceneObject* root = nullptr;
      T& component = c.NewComponentFromResource<T>(path, root);
      b.fromTemplate = true;
      b.templatePath = path;
      b.component = static_cast<Component*>(&component);
      c.AdoptSceneObject(*root);
      return &component;
    };
    return *this;
  }

 protected:
  Container* _container;
  detail::Binding* _binding;
};

template <class T>
class BindBuilder : public BindingBuilder<T> {
 public:
  using BindingBuilder<T>::BindingBuilder;

  // The binding answers for T only and is made as Impl; call it before any other option.
  template <class Impl>
  BindingBuilder<Impl> To() {
    static_assert(std::is_base_of_v<T, Impl>, "To<Impl>: Impl must derive from the bound type");
    detail::Binding& b = *this->_binding;
    b.mainType = typeid(Impl);
    b.mainName = TypeName<Impl>();
    b.SetContractCast(typeid(T), &detail::CastTo<Impl, T>);
    b.source = nullptr;
    if constexpr (detail::CanMakeNew<Impl>()) Container::SetFromNew<Impl>(b);
    return BindingBuilder<Impl>(*this->_container, b);
  }
};

template <class T, class TFactory>
class FactoryBindingBuilder {
 public:
  FactoryBindingBuilder(Container& container, detail::Binding& binding) : _container(&container), _binding(&binding) {}

  // Each Create() instantiates the built-in template at path (injected, in the persistent scene)
  // and returns its T component.
  FactoryBindingBuilder& FromComponentInNewPrefabResource(std::string path) {
    static_assert(std::is_base_of_v<Component, T>, "FromComponentInNewPrefabResource makes a component type");
    _binding->source = [path](Container& c, detail::Binding&) -> void* {
      TFactory* factory = c.Adopt(c.New<TFactory>());
      Container* container = &c;
      Container::SetCreate<T>(*factory, [container, path]() -> T* {
        SceneObject* root = nullptr;
        return &container->NewComponentFromResource<T>(path, root);
      });
      return factory;
    };
    return *this;
  }

 private:
  Container* _container;
  detail::Binding* _binding;
};

}  // namespace engine::di
