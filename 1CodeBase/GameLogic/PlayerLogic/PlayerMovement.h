#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The player's forward motion and steering; so far only the camera's target.
class PlayerMovement : public engine::Component {
 public:
  engine::Ref<engine::Transform> SwordsTracker;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
