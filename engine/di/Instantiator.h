#pragma once
// The container's instantiator (resolvable as Instantiator& in every container): new objects
// built with their Inject lists, and template instances whose registered components are injected
// before anything in them wakes.
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/di/Container.h"

namespace engine::di {

class Instantiator {
 public:
  explicit Instantiator(Container& container) : _container(container) {}
  Instantiator(const Instantiator&) = delete;
  Instantiator& operator=(const Instantiator&) = delete;

  // A new T each call, not bound, owned by the container.
  template <class T>
  T& Instantiate() {
    Container::PathScope scope(_container, TypeName<T>(), nullptr);
    return *_container.Adopt(_container.New<T>());
  }
  // A copy of the template; registered components of the copy (pre-order, inactive objects
  // included, components in order) are injected before it wakes, then options.beforeWake runs.
  SceneObject& InstantiatePrefab(const ObjectTemplate& original, const InstantiateOptions& options = {});
  // Injects the registered components of an existing tree, in the same order.
  void InjectGameObject(SceneObject& root);

 private:
  Container& _container;
};

}  // namespace engine::di
