#pragma once
// Base of a factory the container fills in: `class Factory : public PlaceholderFactory<GameBootstrap> {};`
// bound with Container::BindFactory<GameBootstrap, GameBootstrap::Factory>().
#include "engine/core/TypeName.h"
#include "engine/di/ContainerError.h"

#include <functional>

namespace engine::di {

class Container;

template <class T>
class PlaceholderFactory {
 public:
  virtual ~PlaceholderFactory() = default;

  // A new object each call, made the way the binding says.
  T* Create() {
    if (!_create)
      throw ContainerError("PlaceholderFactory<" + TypeName<T>() +
                           ">: no creation method (bind it with BindFactory<...>().FromComponentInNewPrefabResource)");
    return _create();
  }

 private:
  friend class Container;
  std::function<T*()> _create;
};

}  // namespace engine::di
