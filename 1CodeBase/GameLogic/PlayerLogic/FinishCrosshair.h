#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The boss-aiming crosshair; so far only its announcement of an aim at the boss.
class FinishCrosshair : public engine::Component {
 public:
  engine::Event<engine::SceneObject*> OnBossAimed;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
