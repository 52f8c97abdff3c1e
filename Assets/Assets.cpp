/*
 * Runs the registration functions of the game's parts in one fixed sequence, physics layers first,
 * so the templates that follow are registered with the layers in place.
 */
#include "Assets/Assets.h"

#include "Assets/Infrastructure/PhysicsLayers.h"
#include "Assets/Meta/MetaTemplates.h"
#include "Assets/Player/PlayerTemplates.h"

namespace Assets {

void RegisterAll() {
  PhysicsLayers::Register();
  RegisterBootTemplates();
  RegisterScenes();
  RegisterStaticData();
  Player::RegisterPlayerTemplates();
  RegisterLevelTemplates();
  RegisterSettingsScreen();
  RegisterMergeTable();
  RegisterMergeTableScreens();
  Meta::RegisterMetaTemplates();
  RegisterLevelScreens();
}

}  // namespace Assets
