#pragma once
// One-shot particle effects of the finish: the stage's confetti and the boss's burst as it falls.
#include <memory>

#include "engine/core/ObjectTemplate.h"

namespace Assets::Finish {

std::shared_ptr<engine::ObjectTemplate> ConfettiEffect();
std::shared_ptr<engine::ObjectTemplate> BossDeathEffect();

}  // namespace Assets::Finish
