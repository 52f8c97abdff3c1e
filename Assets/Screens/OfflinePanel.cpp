/*
 * Builds the notice directly in a scene, not as a template, and leaves the card hidden under an
 * active root, where the InternetReachability component holds a pointer to it.
 */
#include "Assets/Screens/OfflinePanel.h"

#include "1CodeBase/Misc/InternetReachability.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/core/Scene.h"

namespace Assets::Screens {

void BuildOfflinePanel(engine::Scene& scene) {
  // Over every screen and popup, under the ads.
  auto& root = Root(scene.CreateObject("InternetReachability"), SortingOrder::Offline);
  auto& panel = Child(root, "EnableInternetPanel", Anchor::Centre, {0.0f, 220.0f}, {900.0f, 330.0f});
  Image(panel, Look::Palette::PanelDark);
  Label(panel, "Title", Anchor::Centre, {0.0f, 60.0f}, {840.0f, 110.0f}, "No internet connection",
        Look::FontSize::Heading - 8);
  Label(panel, "Text", Anchor::Centre, {0.0f, -60.0f}, {840.0f, 120.0f}, "Please turn your network on",
        Look::FontSize::Body);
  panel.SetActive(false);
  // Comes after the last child is added, because OnUiLayer reaches just the objects that already
  // exist.
  OnUiLayer(root);

  root.AddComponent<_1CodeBase::Misc::InternetReachability>()._enableInternetPanel = &panel;
}

}  // namespace Assets::Screens
