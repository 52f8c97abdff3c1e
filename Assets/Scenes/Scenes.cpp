// The game's scenes: the small start scene and the game scene.
#include "1CodeBase/Infrastructure/GameRunner.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "Assets/Assets.h"
#include "Assets/Cameras/CameraRig.h"
#include "Assets/Screens/OfflinePanel.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneAsset.h"
#include "engine/di/SceneContext.h"

namespace Assets {
namespace {

void BuildStartScene(engine::Scene& scene) {
  scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
  scene.CreateObject("GameRunner").AddComponent<_1CodeBase::Infrastructure::GameRunner>();
}

// The world is built into it by the factories; the scene itself holds the cameras and the offline
// notice.
void BuildMainScene(engine::Scene& scene) {
  Cameras::BuildCameraRig(scene);
  Screens::BuildOfflinePanel(scene);
}

}  // namespace

void RegisterScenes() {
  auto& catalogue = engine::AssetCatalogue::Instance();
  catalogue.Register<engine::SceneAsset>(StartScene, [] { return std::make_shared<engine::SceneAsset>(BuildStartScene); });
  catalogue.Register<engine::SceneAsset>(_1CodeBase::Infrastructure::InfrastructureAssetPath::MainScene,
                                         [] { return std::make_shared<engine::SceneAsset>(BuildMainScene); });
}

}  // namespace Assets
