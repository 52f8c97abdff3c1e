#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>

namespace engine {

// A scene is a builder of root objects: it fills a scene that is not live yet.
class SceneAsset : public Asset {
 public:
  using Builder = std::function<void(Scene&)>;
  explicit SceneAsset(Builder builder) : _builder(std::move(builder)) {}
  void Build(Scene& scene) const { _builder(scene); }

 private:
  Builder _builder;
};

}  // namespace engine
