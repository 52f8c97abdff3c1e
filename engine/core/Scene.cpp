/*
 * Moves root trees in and out of a scene's owning list, and tells the engine about an added root
 * only once it is in place and the scene is live.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
  // Teardown without callbacks: later roots may refer to earlier ones.
  while (!_roots.empty()) _roots.pop_back();
}

SceneObject& Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
  SceneObject& ref = *root;
  AttachRoot(std::move(root));
  if (_live) Engine::Current().OnAttached(ref);
  return ref;
}

void Scene::AttachRoot(std::unique_ptr<SceneObject> root) {
  root->_parent = nullptr;
  root->SetSceneRecursive(this);
  root->RefreshActiveInHierarchy();
  _roots.push_back(std::move(root));
}

// Gives null when the object is not a root here; the root's scene pointer is left for the next
// attach to set.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == _roots.end()) return nullptr;
  auto out = std::move(*it);
  _roots.erase(it);
  return out;
}

}  // namespace engine
