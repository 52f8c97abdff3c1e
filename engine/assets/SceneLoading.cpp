/*
 * Turns a catalogue asset into a dormant scene and hands it to the engine to become the active
 * one. The asynchronous path splits this in two, so the caller decides when to activate; the
 * immediate path does both in one call.
 */
#include "engine/assets/SceneLoading.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

std::unique_ptr<Scene> BuildScene(const std::string& key, Asset* asset) {
  auto* sceneAsset = dynamic_cast<SceneAsset*>(asset);
  // A null asset fails the cast too, so it ends in this same error.
  if (!sceneAsset) throw AssetLoadError("The asset '" + key + "' is not a scene");
  auto scene = std::make_unique<Scene>(key);
  sceneAsset->Build(*scene);
  return scene;
}

}  // namespace

Task<void> LoadedScene::ActivateAsync() {
  if (!_scene) throw std::logic_error("the scene '" + _name + "' was already activated");
  co_await NextFrame();
  // The move empties _scene, which is how a later call knows the scene was already activated.
  Engine::Current().ActivateSingle(std::move(_scene));
}

Task<std::unique_ptr<LoadedScene>> SceneLoading::LoadSceneAsync(std::string key) {
  Asset* asset = co_await AssetCatalogue::Instance().LoadAsync(key).Wait();
  co_return std::make_unique<LoadedScene>(BuildScene(key, asset));
}

void SceneLoading::LoadSceneNow(const std::string& key) {
  Engine::Current().ActivateSingle(BuildScene(key, AssetCatalogue::Instance().LoadNow(key)));
}

}  // namespace engine
