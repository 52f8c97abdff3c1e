#pragma once
// Scene loading by catalogue key, in single mode with deferred activation: the scene is built
// dormant, and activating it destroys every object outside the persistent scene, then wakes its own.
#include "engine/async/Task.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace engine {

class LoadedScene {
 public:
  explicit LoadedScene(std::unique_ptr<Scene> scene) : _scene(std::move(scene)), _name(_scene->Name()) {}
  const std::string& Name() const { return _name; }
  // Resumes in the frame loop with the scene active and its objects awake.
  Task<void> ActivateAsync();

 private:
  std::unique_ptr<Scene> _scene;
  std::string _name;
};

class SceneLoading {
 public:
  // Single mode, not activated on load.
  static Task<std::unique_ptr<LoadedScene>> LoadSceneAsync(std::string key);
  // Builds and activates at once (the start scene, before the frame loop runs).
  static void LoadSceneNow(const std::string& key);
};

}  // namespace engine
