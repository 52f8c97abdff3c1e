#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The boss-aiming crosshair; its aim comes with the crowd.
class FinishCrosshair : public engine::Component {};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
