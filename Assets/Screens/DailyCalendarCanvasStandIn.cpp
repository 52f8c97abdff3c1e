// "DailyCalendar_Canvas": the daily calendar.
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendar.h"
#include "Assets/Screens/ScreenBuilders.h"
#include "Assets/Screens/StandInScreens.h"

namespace Assets::Screens {

// The calendar component sits directly on the root, and no children are added here. The final move
// hands the tree to the template and leaves root empty.
std::shared_ptr<engine::Asset> DailyCalendarCanvasStandIn() {
  auto root = std::make_unique<engine::SceneObject>("DailyCalendar_Canvas");
  MakeScreenRoot(*root, 25);
  root->AddComponent<_1CodeBase::GameLogic::DailyCalendar::DailyCalendar>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Screens
