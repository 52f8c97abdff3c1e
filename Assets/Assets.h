#pragma once

namespace Assets {

// The start scene, which holds the game runner and the scene context.
inline constexpr const char* StartScene = "Start";

// Registers every built-in resource and catalogue entry of the game, and its physics layers
// (idempotent).
void RegisterAll();

void RegisterBootTemplates();
void RegisterScenes();
// The configuration assets under "StaticData/".
void RegisterStaticData();

}  // namespace Assets
