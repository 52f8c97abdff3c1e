#include "Assets/Assets.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterLevelTemplates();
  RegisterSettingsScreen();
  RegisterMergeTable();
  RegisterMergeTableScreens();
  RegisterStandInScreens();
  RegisterPlayerStandIn();
  RegisterMetaLayerStandIn();
}

}  // namespace Assets
