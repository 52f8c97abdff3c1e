#pragma once
// A dormant prototype object tree: built once, never woken, cloned by Instantiate.
#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>

namespace engine {

class ObjectTemplate : public Asset {
 public:
  explicit ObjectTemplate(std::unique_ptr<SceneObject> root) : _root(std::move(root)) {}
  // Builds the tree with a builder function; the root is what it returns.
  static std::shared_ptr<ObjectTemplate> Build(const std::function<std::unique_ptr<SceneObject>()>& builder);

  // Inspecting a template never wakes it.
  SceneObject& Root() const { return *_root; }
  template <class T>
  T* GetComponent() const { return _root->GetComponent<T>(); }

 private:
  std::unique_ptr<SceneObject> _root;
};

}  // namespace engine
