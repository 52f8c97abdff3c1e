// The built-in templates the container makes at boot.
#include "1CodeBase/Infrastructure/CoroutineRunner.h"
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/UI/UIRoot.h"
#include "Assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/core/ObjectTemplate.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/ui/EventSystem.h"

namespace Assets {
namespace {

using namespace _1CodeBase::Infrastructure;

// Like the other factories here, returns a new template on each call and keeps no copy of it.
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

// A full-screen canvas above every other screen: a dark panel with the word in the middle.
std::shared_ptr<engine::Asset> LoadingCanvasTemplate() {
  auto root = Screens::Root("LoadingCanvas", Screens::SortingOrder::Loading);
  auto& panel = root->AddComponent<UI::LoadingPanel>();
  // It takes every touch: nothing under the loading screen is pressed.
  Screens::Image(Screens::Fill(*root, "Background"), glm::vec4(glm::vec3(Look::Palette::PanelDark), 1.0f),
                 engine::Sprite::Shape::Rectangle, true);
  panel._loadingText = &Screens::Label(*root, "LoadingText", Screens::Anchor::Centre, {0, 0}, {800, 160}, "Loading",
                                       Look::FontSize::Title);
  return Screens::Template(std::move(root));
}

// Puts the UIRoot component on the root and the event system on a child, so both are created
// together from one template.
std::shared_ptr<engine::Asset> UIRootTemplate() {
  auto root = std::make_unique<engine::SceneObject>("----- UIROOT -----");
  root->AddComponent<_1CodeBase::UI::UIRoot>();
  // The game's one event system: the screen root lives in the persistent scene.
  root->CreateChild("EventSystem").AddComponent<engine::ui::EventSystem>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace

// Passes the factory functions themselves, not their results, so no template is built by this code
// directly. It has to run before anything asks Resources for one of these four paths.
void RegisterBootTemplates() {
  engine::Resources::Register(InfrastructureAssetPath::GameBootstrap, GameBootstrapTemplate);
  engine::Resources::Register(InfrastructureAssetPath::CoroutineRunnerPath, CoroutineRunnerTemplate);
  engine::Resources::Register(InfrastructureAssetPath::LoadingCanvas, LoadingCanvasTemplate);
  engine::Resources::Register(InfrastructureAssetPath::UIRoot, UIRootTemplate);
}

}  // namespace Assets
