#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// One tile of the multiplier bar.
class MultiplierCoefficient : public engine::Component {
 public:
  int32_t _coefficient = 1;
  int32_t Coefficient() const { return _coefficient; }
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
