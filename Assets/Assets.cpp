#include "Assets/Assets.h"

#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Meta/MetaTemplates.h"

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
  Meta::RegisterMetaTemplates();
}

}  // namespace Assets
