#pragma once
// One-shot particle effects of the finish: the stage's confetti, the sparks of a
// sword striking the boss and the boss's burst as it falls.
#include <memory>

#include "engine/core/ObjectTemplate.h"

namespace Assets::Finish {

std::shared_ptr<engine::ObjectTemplate> ConfettiEffect();
std::shared_ptr<engine::ObjectTemplate> BossDeathEffect();
// A short spray of sparks where a sword strikes the boss.
std::shared_ptr<engine::ObjectTemplate> BossHitEffect();

}  // namespace Assets::Finish
