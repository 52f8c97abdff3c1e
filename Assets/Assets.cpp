#include "Assets/Assets.h"

#include "Assets/Meta/MetaTemplates.h"

namespace Assets {

void RegisterAll() {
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
