#pragma once

namespace Assets {

// The start scene, which holds the game runner and the scene context.
inline constexpr const char* StartScene = "Start";

// Registers every built-in resource and catalogue entry of the game (idempotent).
void RegisterAll();

void RegisterBootTemplates();
void RegisterScenes();
// The level manager with the level template and the bosses.
void RegisterLevelTemplates();
// The menu's level path, the level screen and the tutorial hints.
void RegisterLevelScreens();
// The configuration assets under "StaticData/".
void RegisterStaticData();

}  // namespace Assets
