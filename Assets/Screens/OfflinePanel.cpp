#include "Assets/Screens/OfflinePanel.h"

#include "1CodeBase/Misc/InternetReachability.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Assets::Screens {
namespace {
// Over every screen and popup, under the ads.
constexpr int kSortingOrder = 60;
}  // namespace

void BuildOfflinePanel(engine::Scene& scene) {
  auto& root = scene.CreateObject("InternetReachability");
  engine::ui::RectTransform::Ensure(root);
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(kSortingOrder);
  root.AddComponent<engine::ui::CanvasScaler>();

  auto& panel = root.CreateChild("EnableInternetPanel");
  Rect(panel, {0.0f, 220.0f}, {900.0f, 330.0f});
  AddImage(panel, Shape(engine::Sprite::Shape::RoundedRectangle), Look::Palette::PanelDark);
  auto& title = panel.CreateChild("Title");
  Rect(title, {0.0f, 60.0f}, {840.0f, 110.0f});
  AddText(title, "No internet connection", Look::FontSize::Heading - 8, Look::Palette::TextLight);
  auto& body = panel.CreateChild("Text");
  Rect(body, {0.0f, -60.0f}, {840.0f, 120.0f});
  AddText(body, "Please turn your network on", Look::FontSize::Body, Look::Palette::TextLight);
  panel.SetActive(false);
  SetUiLayer(root);

  root.AddComponent<_1CodeBase::Misc::InternetReachability>()._enableInternetPanel = &panel;
}

}  // namespace Assets::Screens
