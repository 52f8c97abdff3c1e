#pragma once
// The finish of the level template and the boss templates.
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

#include <memory>

namespace _1CodeBase::GameLogic::FinishLogic {
class Finish;
}

namespace Assets::Finish {

inline constexpr int BossCount = 3;
// How far the finish's floor reaches back under the end of the track.
inline constexpr float ApronLength = 40.0f;

// Builds "Finish" under the level root at z; prisms, shields, stage weapons, pointer, spawn point.
_1CodeBase::GameLogic::FinishLogic::Finish& BuildFinish(engine::SceneObject& levelRoot, float z);

// Boss templates in the order they are met: a golem of 16 blocks, a tower, a crab.
std::shared_ptr<engine::ObjectTemplate> BossTemplate(int index);

}  // namespace Assets::Finish
