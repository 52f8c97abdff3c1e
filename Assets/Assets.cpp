#include "Assets/Assets.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  RegisterMergeTable();
  RegisterMergeTableScreens();
}

}  // namespace Assets
