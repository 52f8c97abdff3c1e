// "Level_Canvas": the run screen's reward, end-of-run panel and the two boost popups.
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "Assets/Look/Palette.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

namespace {
// The holder stays on and only the inner "Popup" object is off, so popup.Popup is the one switch
// that shows or hides the dimmed panel. The dim image takes touches while it is visible.
void AddPopup(engine::SceneObject& root, _1CodeBase::UI::LevelUI::RewardedPopup& popup, const char* name) {
  auto& holder = FullScreen(root, name);
  auto& panel = FullScreen(holder, "Popup");
  AddImage(panel, Look::Palette::Dim, {}, true);
  panel.SetActive(false);
  popup.Popup = &panel;
}
}  // namespace

// The popup components live on the canvas root and not under their holders, so they stay on active
// objects while their panels are off. AddPopup receives each one right after it is added and links
// it to its panel.
std::shared_ptr<engine::Asset> LevelCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("Level_Canvas");
  MakeScreenRoot(*root, 20);
  root->AddComponent<_1CodeBase::GameLogic::LevelLogic::LevelRewardUI>();
  root->AddComponent<_1CodeBase::GameLogic::LevelLogic::LevelFinishUI>();
  AddPopup(*root, root->AddComponent<_1CodeBase::UI::LevelUI::WatchAdForSwordsAddPopup>(), "WatchAdForSwordsAddPopup");
  AddPopup(*root, root->AddComponent<_1CodeBase::UI::LevelUI::WatchAdForSwordUpgradePopup>(),
           "WatchAdForSwordUpgradePopup");
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
