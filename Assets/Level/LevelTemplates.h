#pragma once
// The level template every run is made from, and the "LevelManager" template that holds it with
// the boss templates.
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace Assets::Level {

// Track layout of the template (world units along +z, the track's top at y 0).
inline constexpr float PlatformLength = 450.0f;
inline constexpr float PlatformStartZ = -15.0f;
inline constexpr float StartZ = 20.0f;
inline constexpr float LastAnvilZ = 240.0f;
inline constexpr float SideWalkwayGateZ = 300.0f;
inline constexpr float FinishZ = 400.0f;

std::shared_ptr<engine::ObjectTemplate> LevelTemplate();
std::shared_ptr<engine::ObjectTemplate> LevelManagerTemplate();

}  // namespace Assets::Level
