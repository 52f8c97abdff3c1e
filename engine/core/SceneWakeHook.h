#pragma once
#include "engine/core/Component.h"

namespace engine {

class Scene;

// A component on a root of a scene that runs once when the scene activates, before any of the
// scene's objects wake (the injection context of a scene is one).
class SceneWakeHook : public Component {
 public:
  virtual void BeforeSceneWakes(Scene& scene) = 0;
};

}  // namespace engine
