/*
 * Builds a full-size root with a hidden band on it, holding an icon and a text, and hands the band
 * and both rectangles to the intro component on the root.
 */
#include "Assets/Finish/BossIntroBanner.h"

#include "1CodeBase/UI/Boss/BossLevelIntro.h"
#include "Assets/Screens/ScreenKit.h"
#include "engine/ui/CanvasGroup.h"

namespace Assets::Finish {

engine::SceneObject& BuildBossIntroBanner(engine::SceneObject& screenRoot) {
  using namespace Screens;
  auto& root = Fill(screenRoot, "BossLevelIntro");
  auto& intro = root.AddComponent<_1CodeBase::UI::Boss::BossLevelIntro>();

  // A band across the whole width.
  auto& panel = Fill(root, "BossIntroPanel");
  auto& panelRect = *engine::ui::RectTransform::Of(panel);
  // The anchors span the parent's width at mid-height, so a zero x size means exactly that width;
  // only the height, 420, is fixed.
  panelRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  panelRect.SetSizeDelta({0.0f, 420.0f});
  panelRect.SetAnchoredPosition({0.0f, 200.0f});
  panel.AddComponent<engine::ui::CanvasGroup>();
  Image(panel, Look::Palette::PanelDark, engine::Sprite::Shape::Rectangle);
  // The intro component sits on the root, so hiding the band does not switch it off.
  panel.SetActive(false);

  auto& icon = Child(panel, "Icon", Anchor::Centre, {0.0f, 70.0f}, {220.0f, 220.0f});
  Image(icon, glm::vec4(1.0f), Shape(engine::Sprite::Shape::Diamond, Look::Palette::Boss));
  auto& text = Label(panel, "Text", Anchor::Centre, {0.0f, -110.0f}, {900.0f, 160.0f}, "BOSS FIGHT", Look::FontSize::Title);

  intro._bossIntroPanel = &panel;
  intro._icon = engine::ui::RectTransform::Of(icon);
  intro._text = engine::ui::RectTransform::Of(text.Object());
  return root;
}

}  // namespace Assets::Finish
