#pragma once
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Owns its root objects. A scene is live once activated; objects in a scene that is not yet live
// stay dormant (no lifecycle calls) until it is.
class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  bool IsLive() const { return _live; }
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

  // A new root object; it wakes at once when the scene is live.
  SceneObject& CreateObject(std::string name = "GameObject");
  // Adopts a detached tree as a root; it wakes at once when the scene is live.
  SceneObject& AddRoot(std::unique_ptr<SceneObject> root);

 private:
  friend class Engine;
  friend class SceneObject;
  std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);
  void AttachRoot(std::unique_ptr<SceneObject> root);

  std::string _name;
  bool _live = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
