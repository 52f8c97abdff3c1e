#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The length an element occupies beyond its origin along the track.
class ProceduralZPosAdjustment : public engine::Component {
 public:
  float LastZPos = 0.0f;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
