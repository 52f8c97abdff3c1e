#include "Assets/Assets.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterLevelTemplates();
  RegisterLevelScreens();
}

}  // namespace Assets
