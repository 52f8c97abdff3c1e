#include "Assets/Assets.h"

#include "Assets/Infrastructure/PhysicsLayers.h"

namespace Assets {

void RegisterAll() {
  PhysicsLayers::Register();
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterLevelTemplates();
  RegisterSettingsScreen();
  RegisterMergeTable();
  RegisterMergeTableScreens();
  RegisterLevelScreens();
}

}  // namespace Assets
