/*
 * Builds the boss banner as a small tree: a root that carries the intro component, a dark panel
 * under it, and an icon and a text inside the panel. The panel starts hidden, and the component
 * receives references to the panel and both moving parts, so it can show and animate them without
 * searching by name.
 */
#include "Assets/Finish/BossIntroBanner.h"

#include "1CodeBase/UI/Boss/BossLevelIntro.h"
#include "Assets/Look/Palette.h"
#include "Assets/Look/Typography.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Assets::Finish {

engine::SceneObject& BuildBossIntroBanner(engine::SceneObject& screenRoot) {
  auto& root = screenRoot.CreateChild("BossLevelIntro");
  engine::ui::RectTransform::Ensure(root).SetAnchors({0, 0}, {1, 1});
  auto& intro = root.AddComponent<_1CodeBase::UI::Boss::BossLevelIntro>();

  auto& panel = root.CreateChild("BossIntroPanel");
  auto& panelRect = engine::ui::RectTransform::Ensure(panel);
  // The anchors span the full width at mid height, so the size's x of 0 means as wide as the
  // parent, while 420 is the real height. The position then lifts the band 200 units above the
  // middle.
  panelRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  panelRect.SetSizeDelta({0.0f, 420.0f});
  panelRect.SetAnchoredPosition({0.0f, 200.0f});
  panel.AddComponent<engine::ui::CanvasGroup>();
  auto& band = panel.AddComponent<engine::ui::Image>();
  band.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Shape::Rectangle, glm::vec4(1.0f)));
  band.SetColor(Look::Palette::PanelDark);
  // The band crosses the whole screen; as a raycast target it would catch touches meant for the
  // controls beneath it.
  band.SetRaycastTarget(false);
  // The panel is switched off and not the root, because the root holds the intro component, which
  // has to stay active to show the panel later.
  panel.SetActive(false);

  auto& icon = panel.CreateChild("Icon");
  auto& iconRect = engine::ui::RectTransform::Ensure(icon);
  iconRect.SetSizeDelta({220.0f, 220.0f});
  iconRect.SetAnchoredPosition({0.0f, 70.0f});
  auto& iconImage = icon.AddComponent<engine::ui::Image>();
  iconImage.SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::Shape::Diamond, Look::Palette::Boss));
  iconImage.SetRaycastTarget(false);

  auto& text = panel.CreateChild("Text");
  auto& textRect = engine::ui::RectTransform::Ensure(text);
  textRect.SetSizeDelta({900.0f, 160.0f});
  textRect.SetAnchoredPosition({0.0f, -110.0f});
  auto& label = text.AddComponent<engine::ui::Text>();
  label.SetText("BOSS FIGHT");
  label.SetFontSize(Look::FontSize::Title);
  label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label.SetColor(Look::Palette::TextLight);
  auto& outline = text.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Look::Palette::TextOutline);
  outline.SetEffectDistance(Look::TextOutlineDistance);

  intro._bossIntroPanel = &panel;
  intro._icon = &iconRect;
  intro._text = &textRect;
  return root;
}

}  // namespace Assets::Finish
