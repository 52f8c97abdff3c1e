// The rate-us panel of the tutorial screen.
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "1CodeBase/UI/RateUs/ZepRatePopup.h"
#include "publisher-sdk/Editor/SdkScreens.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Meta/MetaUi.h"

namespace Assets::Meta {

engine::SceneObject& BuildRateUsPanel(engine::SceneObject& canvasRoot) {
  auto& prompt = canvasRoot.AddComponent<_1CodeBase::UI::RateUs::RateUsUI>();
  // The panel stays on and takes no touches: the SDK's popup below it dims the screen when shown
  // and switches itself off on every way out.
  engine::SceneObject& panel = Ui::Fill(canvasRoot, "ZepRateUsPanel");
  Stellkit::ZPRatePopup& popup = Stellkit::BuildRatePopup(panel);
  panel.AddComponent<_1CodeBase::UI::RateUs::ZepRatePopup>()._popup = &popup;
  engine::SceneObject& reward = Ui::Child(*popup._starsWindow, "Reward", {0.5f, 0}, {0, 110}, {600, 100});
  Ui::Picture(Ui::Child(reward, "Coin", {0, 0.5f}, {80, 0}, {80, 80}), Look::Palette::Coin, engine::Sprite::Shape::Circle);
  prompt._rewardAmountText = Ui::TextChild(reward, "RewardAmountText", "", Look::FontSize::Counter, {0.5f, 0.5f}, {40, 0},
                                           {400, 100}, Look::Palette::Coin)
                                 .GetComponent<engine::ui::Text>();
  prompt._zepRateUsPanel = &panel;
  return panel;
}

std::shared_ptr<engine::ObjectTemplate> RateUsCanvasTemplate() {
  auto root = Ui::CanvasRoot("RateUs_Canvas", 50);
  BuildRateUsPanel(*root);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}


}  // namespace Assets::Meta
