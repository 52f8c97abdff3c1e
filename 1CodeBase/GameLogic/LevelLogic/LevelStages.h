#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::LevelLogic {

// The weapon stages; after Bows they start again.
enum class LevelStages : int32_t {
  OneHandedSwords = 0,
  OneHandedAxes = 1,
  TwoHandedSwords = 2,
  Bows = 3,
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
