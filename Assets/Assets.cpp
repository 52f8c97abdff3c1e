#include "Assets/Assets.h"

#include "Assets/Meta/MetaTemplates.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  Meta::RegisterMetaTemplates();
}

}  // namespace Assets
