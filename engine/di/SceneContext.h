#pragma once
// Placed on a root of a scene: when the scene activates, before anything in it wakes, the
// registered components of every root of the scene are injected from the project context.
#include "engine/core/SceneWakeHook.h"

namespace engine::di {

class SceneContext : public SceneWakeHook {
 public:
  void BeforeSceneWakes(Scene& scene) override;
};

}  // namespace engine::di
