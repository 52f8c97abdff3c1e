#include "Assets/Assets.h"

#include "Assets/Player/PlayerTemplates.h"

namespace Assets {

void RegisterAll() {
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  Player::RegisterPlayerTemplates();
  RegisterLevelTemplates();
}

}  // namespace Assets
