// The rate-us panel of the tutorial screen.
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "1CodeBase/UI/RateUs/ZepRatePopup.h"
#include "publisher-sdk/Editor/SdkScreens.h"
#include "publisher-sdk/RatePopup/ZPRatePopup.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Screens/ScreenKit.h"

namespace Assets::Meta {

using namespace Assets::Screens;

engine::SceneObject& BuildRateUsPanel(engine::SceneObject& canvasRoot) {
  auto& prompt = canvasRoot.AddComponent<_1CodeBase::UI::RateUs::RateUsUI>();
  // The panel stays on and takes no touches: the SDK's popup below it dims the screen when shown
  // and switches itself off on every way out.
  engine::SceneObject& panel = Fill(canvasRoot, "ZepRateUsPanel");
  Stellkit::ZPRatePopup& popup = Stellkit::BuildRatePopup(panel);
  panel.AddComponent<_1CodeBase::UI::RateUs::ZepRatePopup>()._popup = &popup;
  engine::SceneObject& reward = Child(*popup._starsWindow, "Reward", Anchor::Bottom, {0, 110}, {600, 100});
  Image(Child(reward, "Coin", Anchor::Left, {80, 0}, {80, 80}), Look::Palette::Coin, engine::Sprite::Shape::Circle);
  prompt._rewardAmountText = &Label(reward, "RewardAmountText", Anchor::Centre, {40, 0}, {400, 100}, "", Look::FontSize::Counter, Look::Palette::Coin);
  prompt._zepRateUsPanel = &panel;
  return panel;
}

std::shared_ptr<engine::ObjectTemplate> RateUsCanvasTemplate() {
  auto root = Root("RateUs_Canvas", SortingOrder::RateUs);
  BuildRateUsPanel(*root);
  return Template(std::move(root));
}


}  // namespace Assets::Meta
