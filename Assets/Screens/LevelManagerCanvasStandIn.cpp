// "LevelManager_Canvas": the level path's list and play button.
#include "1CodeBase/UI/LevelUI/LevelsListUI.h"
#include "1CodeBase/UI/LevelUI/PlayButtonUI.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

// The list and the play button are both components of the root, with none of their references set
// here. Ownership of the tree moves to the template in the return.
std::shared_ptr<engine::Asset> LevelManagerCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("LevelManager_Canvas");
  MakeScreenRoot(*root, 10);
  root->AddComponent<_1CodeBase::UI::LevelUI::LevelsListUI>();
  root->AddComponent<_1CodeBase::UI::LevelUI::PlayButtonUI>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
