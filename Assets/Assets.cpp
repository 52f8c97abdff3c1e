#include "Assets/Assets.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterLevelTemplates();
  RegisterMergeTable();
  RegisterMergeTableScreens();
}

}  // namespace Assets
