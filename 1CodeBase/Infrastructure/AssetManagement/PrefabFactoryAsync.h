#pragma once
#include "1CodeBase/Infrastructure/AssetManagement/IAssetProvider.h"
#include "engine/async/Task.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/Instantiator.h"

#include <glm/glm.hpp>

#include <string>

namespace _1CodeBase::Infrastructure::AssetManagement {

// Makes a scene object from an object template by key, with the container serving the
// injection entry points of its components. Every call makes a new object.
class PrefabFactoryAsync {
 public:
  using Inject = engine::di::Inject<engine::di::Instantiator&, IAssetProvider&>;
  PrefabFactoryAsync(engine::di::Instantiator& instantiator, IAssetProvider& assetProvider)
      : _instantiator(instantiator), _assetProvider(assetProvider) {}

  engine::Task<engine::SceneObject*> Create(std::string assetKey);
  engine::Task<engine::SceneObject*> Create(std::string assetKey, glm::vec3 at);

 private:
  engine::Task<engine::SceneObject*> CreateWith(std::string assetKey, engine::InstantiateOptions options);

  engine::di::Instantiator& _instantiator;
  IAssetProvider& _assetProvider;
};

}  // namespace _1CodeBase::Infrastructure::AssetManagement
