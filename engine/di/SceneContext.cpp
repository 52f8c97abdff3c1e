/*
 * Injects the scene's roots through the project context's instantiator, creating that context if
 * needed.
 */
#include "engine/di/SceneContext.h"

#include "engine/core/Scene.h"
#include "engine/di/Instantiator.h"
#include "engine/di/ProjectContext.h"

#include <vector>

namespace engine::di {

void SceneContext::BeforeSceneWakes(Scene& scene) {
  Instantiator& instantiator = ProjectContext::Get().Resolve<Instantiator>();
  // Copied first, so injection that adds or removes roots cannot upset the loop.
  std::vector<Ref<SceneObject>> roots;
  for (auto& root : scene.Roots()) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (SceneObject* o = root.Get()) instantiator.InjectGameObject(*o);
}

}  // namespace engine::di
