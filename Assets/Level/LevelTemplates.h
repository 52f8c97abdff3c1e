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
// Wide enough that the widest row of the crowd stays on it at the steering limit: 6 to either
// side, plus half a row of seven swords 0.9 apart, plus half a sword.
inline constexpr float PlatformWidth = 20.0f;

std::shared_ptr<engine::ObjectTemplate> LevelTemplate();
std::shared_ptr<engine::ObjectTemplate> LevelManagerTemplate();

}  // namespace Assets::Level
