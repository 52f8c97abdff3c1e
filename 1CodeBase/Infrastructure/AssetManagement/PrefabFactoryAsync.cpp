/*
 * Turns an asset key into a new scene object. Both Create forms go through CreateWith, which
 * awaits the provider's shared template load and then instantiates with injection.
 */
#include "1CodeBase/Infrastructure/AssetManagement/PrefabFactoryAsync.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"

#include <stdexcept>

namespace _1CodeBase::Infrastructure::AssetManagement {

engine::Task<engine::SceneObject*> PrefabFactoryAsync::CreateWith(std::string assetKey,
                                                                  engine::InstantiateOptions options) {
  auto* objectTemplate = co_await _assetProvider.Load<engine::ObjectTemplate>(assetKey);
  // Load yields null for an asset of another type; throwing here means a caller that gets a result
  // gets a real object.
  if (!objectTemplate) throw std::runtime_error("The asset '" + assetKey + "' is not an object template");
  co_return &_instantiator.InstantiatePrefab(*objectTemplate, options);
}

engine::Task<engine::SceneObject*> PrefabFactoryAsync::Create(std::string assetKey) {
  return CreateWith(std::move(assetKey), {});
}

engine::Task<engine::SceneObject*> PrefabFactoryAsync::Create(std::string assetKey, glm::vec3 at) {
  engine::InstantiateOptions options;
  options.position = at;
  // The identity rotation, with w first.
  options.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return CreateWith(std::move(assetKey), options);
}

}  // namespace _1CodeBase::Infrastructure::AssetManagement
