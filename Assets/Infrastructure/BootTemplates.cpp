// The built-in templates the container makes at boot.
#include "1CodeBase/Infrastructure/CoroutineRunner.h"
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/UI/UIRoot.h"
#include "Assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Text.h"

namespace Assets {
namespace {

using namespace _1CodeBase::Infrastructure;

std::shared_ptr<engine::Asset> GameBootstrapTemplate() {
  auto root = std::make_unique<engine::SceneObject>("GameBootstrap");
  root->AddComponent<GameBootstrap>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::Asset> CoroutineRunnerTemplate() {
  auto root = std::make_unique<engine::SceneObject>("CoroutineRunner");
  root->AddComponent<CoroutineRunner>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::Asset> LoadingCanvasTemplate() {
  auto root = std::make_unique<engine::SceneObject>("LoadingCanvas");
  auto& panel = root->AddComponent<UI::LoadingPanel>();
  auto& text = root->CreateChild("LoadingText").AddComponent<engine::ui::Text>();
  text.SetText("Loading");
  panel._loadingText = &text;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::Asset> UIRootTemplate() {
  auto root = std::make_unique<engine::SceneObject>("----- UIROOT -----");
  root->AddComponent<_1CodeBase::UI::UIRoot>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

void RegisterBootTemplates() {
  engine::Resources::Register(InfrastructureAssetPath::GameBootstrap, GameBootstrapTemplate);
  engine::Resources::Register(InfrastructureAssetPath::CoroutineRunnerPath, CoroutineRunnerTemplate);
  engine::Resources::Register(InfrastructureAssetPath::LoadingCanvas, LoadingCanvasTemplate);
  engine::Resources::Register(InfrastructureAssetPath::UIRoot, UIRootTemplate);
}

}  // namespace Assets
