#pragma once
// The banner of a boss level's start, for the level screen: a dark band with a crown icon that
// sweeps in from the left and a "BOSS FIGHT" text from the right.
#include "engine/core/SceneObject.h"

namespace Assets::Finish {

// Builds "BossLevelIntro" under a screen's root (a rectangle transform).
engine::SceneObject& BuildBossIntroBanner(engine::SceneObject& screenRoot);

}  // namespace Assets::Finish
