/*
 * Passes prefab instantiation and tree injection on to the container, handing it the template's
 * root or the given tree.
 */
#include "engine/di/Instantiator.h"

namespace engine::di {

SceneObject& Instantiator::InstantiatePrefab(const ObjectTemplate& original, const InstantiateOptions& options) {
  return _container.InstantiateInjected(original.Root(), options);
}

void Instantiator::InjectGameObject(SceneObject& root) { _container.InjectTree(root); }

}  // namespace engine::di
