/*
 * Binds the asset addresses of the level, level manager and tutorial canvases to the functions
 * that build them. The catalogue receives the functions themselves, each under the ObjectTemplate
 * type, which must match what they produce.
 */
#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "Assets/Assets.h"
#include "Assets/Screens/StandInScreens.h"
#include "engine/assets/AssetCatalogue.h"

#include <typeindex>

namespace Assets {

void RegisterStandInScreens() {
  using _1CodeBase::Infrastructure::AssetManagement::AssetAddress;
  auto& catalogue = engine::AssetCatalogue::Instance();
  const std::type_index type = typeid(engine::ObjectTemplate);
  catalogue.RegisterTyped(AssetAddress::LevelCanvas, type, Screens::LevelCanvasStandIn, {});
  catalogue.RegisterTyped(AssetAddress::LevelManagerCanvas, type, Screens::LevelManagerCanvasStandIn, {});
  catalogue.RegisterTyped(AssetAddress::TutorialCanvas, type, Screens::TutorialCanvasStandIn, {});
}

}  // namespace Assets
