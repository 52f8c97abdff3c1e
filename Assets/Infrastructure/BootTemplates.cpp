// The built-in templates the container makes at boot.
#include "1CodeBase/Infrastructure/CoroutineRunner.h"
#include "1CodeBase/Infrastructure/GameBootstrap.h"
#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/UI/LoadingPanel.h"
#include "1CodeBase/UI/UIRoot.h"
#include "Assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/core/ObjectTemplate.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
  auto root = std::make_unique<engine::SceneObject>("LoadingCanvas");
  // The root gets its RectTransform before the children, whose anchors are fractions of the
  // parent's rectangle.
  engine::ui::RectTransform::Ensure(*root);
  auto& canvas = root->AddComponent<engine::ui::Canvas>();
  canvas.SetSortingOrder(1000);
  root->AddComponent<engine::ui::CanvasScaler>();
  auto& panel = root->AddComponent<UI::LoadingPanel>();

  auto& background = root->CreateChild("Background");
  // Anchors at opposite corners stretch the panel with the canvas, whatever its size.
  engine::ui::RectTransform::Ensure(background).SetAnchors({0, 0}, {1, 1});
  // The inner vec3 drops the palette colour's own alpha and 1.0 replaces it, so the background is
  // fully opaque and hides what lies behind it.
  background.AddComponent<engine::ui::Image>().SetColor(glm::vec4(glm::vec3(Look::Palette::PanelDark), 1.0f));

  auto& label = root->CreateChild("LoadingText");
  auto& rect = engine::ui::RectTransform::Ensure(label);
  // Both anchors meet at the centre, so there is no stretch and the size delta below is the
  // label's full size, 800 by 160.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({800, 160});
  auto& text = label.AddComponent<engine::ui::Text>();
  text.SetText("Loading");
  text.SetFontSize(Look::FontSize::Title);
  text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text.SetColor(Look::Palette::TextLight);
  auto& outline = label.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Look::Palette::TextOutline);
  outline.SetEffectDistance(Look::TextOutlineDistance);
  // Links the panel to the text inside its own object tree. Moving root into the template passes
  // on ownership without relocating the objects, so the pointer stays valid.
  panel._loadingText = &text;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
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
