// "MetaLayer_Canvas": the cages' screen with its home, enter and cage buttons. Saved active with
// the home button active, so the screen factory finds the button among the active parts.
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"
#include "1CodeBase/UI/ScreenWidgets.h"
#include "Assets/Look/Palette.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

std::shared_ptr<engine::Asset> MetaLayerCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("MetaLayer_Canvas");
  MakeScreenRoot(*root, 12);
  auto& canvas = root->AddComponent<_1CodeBase::UI::MetaLayerUI::MetaLayerCanvas>();
  auto& home = Element(*root, "HomeButton", {0.0f, 1.0f}, {110.0f, -110.0f}, {150.0f, 150.0f});
  AddButton(home, Look::Palette::PanelDark);
  home.AddComponent<_1CodeBase::UI::HomeButton>();
  canvas._homeButton = &home;
  auto& enter = Element(*root, "MetaLayerButton", {1.0f, 0.0f}, {-130.0f, 560.0f}, {200.0f, 150.0f});
  canvas._metaLayerButton = &AddButton(enter, Look::Palette::ButtonAlt);
  auto& previous = Element(*root, "PreviousCageButton", {0.0f, 0.5f}, {90.0f, 0.0f}, {140.0f, 140.0f});
  canvas._previousCageButton = &AddButton(previous, Look::Palette::Button);
  previous.SetActive(false);
  auto& next = Element(*root, "NextCageButton", {1.0f, 0.5f}, {-90.0f, 0.0f}, {140.0f, 140.0f});
  canvas._nextCageButton = &AddButton(next, Look::Palette::Button);
  next.SetActive(false);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
