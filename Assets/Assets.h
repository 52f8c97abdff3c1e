#pragma once

namespace Assets {

// The start scene, which holds the game runner and the scene context.
inline constexpr const char* StartScene = "Start";

// Registers every built-in resource and catalogue entry of the game, and its physics layers
// (idempotent).
void RegisterAll();

void RegisterBootTemplates();
void RegisterScenes();
// The level manager with the level template and the bosses.
void RegisterLevelTemplates();
// "Settings_Canvas".
void RegisterSettingsScreen();
// The menu's level path, the level screen and the tutorial hints.
void RegisterLevelScreens();
// The configuration assets under "StaticData/".
void RegisterStaticData();
// The merge table and its drag-and-drop controller.
void RegisterMergeTable();
// The merge-table and currency screens.
void RegisterMergeTableScreens();

}  // namespace Assets
