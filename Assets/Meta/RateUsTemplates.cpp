// The rate-us panel of the tutorial screen.
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Meta/MetaUi.h"

namespace Assets::Meta {

engine::SceneObject& BuildRateUsPanel(engine::SceneObject& canvasRoot) {
  auto& prompt = canvasRoot.AddComponent<_1CodeBase::UI::RateUs::RateUsUI>();
  engine::SceneObject& panel = Ui::Fill(canvasRoot, "ZepRateUsPanel");
  Ui::Picture(panel, Look::Palette::Dim, engine::Sprite::Shape::Rectangle, true);
  engine::SceneObject& card = Ui::Child(panel, "Card", {0.5f, 0.5f}, {0, 0}, {900, 760});
  Ui::Picture(card, Look::Palette::PanelDark);
  Ui::TextChild(card, "Title", "Enjoying the game?", Look::FontSize::Heading, {0.5f, 1}, {0, -100}, {860, 120});
  // The SDK's rate popup (five stars, its own buttons) goes on this panel; its stars sit here.
  engine::SceneObject& stars = Ui::Child(card, "Stars", {0.5f, 0.5f}, {0, 40}, {800, 140});
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& star = Ui::Child(stars, "Star " + std::to_string(i), {0.5f, 0.5f}, {-320.0f + 160.0f * i, 0}, {120, 120});
    Ui::Picture(star, Look::Palette::Gold, engine::Sprite::Shape::Diamond);
  }
  engine::SceneObject& reward = Ui::Child(card, "Reward", {0.5f, 0}, {0, 140}, {600, 100});
  Ui::Picture(Ui::Child(reward, "Coin", {0, 0.5f}, {80, 0}, {80, 80}), Look::Palette::Coin, engine::Sprite::Shape::Circle);
  prompt._rewardAmountText = Ui::TextChild(reward, "RewardAmountText", "", Look::FontSize::Counter, {0.5f, 0.5f}, {40, 0},
                                           {400, 100}, Look::Palette::Coin)
                                 .GetComponent<engine::ui::Text>();
  panel.SetActive(false);
  prompt._zepRateUsPanel = &panel;
  return panel;
}

std::shared_ptr<engine::ObjectTemplate> RateUsCanvasTemplate() {
  auto root = Ui::CanvasRoot("RateUs_Canvas", 50);
  BuildRateUsPanel(*root);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}


}  // namespace Assets::Meta
