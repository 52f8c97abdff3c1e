#pragma once
// The screens of the runner's loop: the menu's level path ("LevelManager_Canvas"), the level
// screen with the end-of-run panel and the boost popups ("Level_Canvas") and the tutorial hints
// ("Tutorial_Canvas").
#include <memory>

#include "engine/core/ObjectTemplate.h"

namespace Assets::Screens {

// Tiles of the multiplier bar, left to right.
inline constexpr int MultiplierCoefficients[] = {2, 3, 5, 3, 2};
inline constexpr int LevelPathIcons = 5;

std::shared_ptr<engine::ObjectTemplate> LevelManagerCanvasTemplate();
std::shared_ptr<engine::ObjectTemplate> LevelCanvasTemplate();
std::shared_ptr<engine::ObjectTemplate> TutorialCanvasTemplate();

// The operations the templates bind to their controls.
void RegisterScreenOperations();

}  // namespace Assets::Screens
