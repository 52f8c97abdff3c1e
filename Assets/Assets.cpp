#include "Assets/Assets.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterSettingsScreen();
}

}  // namespace Assets
