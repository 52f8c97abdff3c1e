// "Tutorial_Canvas": the merge, movement and finish tutorials and the rate-us prompt.
#include "1CodeBase/UI/RateUs/RateUsUI.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

// The root carries the three tutorials and the rate-us prompt side by side, added with no field
// set here. Order 35 lies below the 38 of the settings canvas, so the settings panel opens over
// the hints. The finished tree moves into the template, which then owns it.
std::shared_ptr<engine::Asset> TutorialCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("Tutorial_Canvas");
  MakeScreenRoot(*root, 35);
  root->AddComponent<_1CodeBase::UI::Tutorials::MergeTutorialUI>();
  root->AddComponent<_1CodeBase::UI::Tutorials::MovementTutorialUI>();
  root->AddComponent<_1CodeBase::UI::Tutorials::FinishTutorialUI>();
  root->AddComponent<_1CodeBase::UI::RateUs::RateUsUI>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
