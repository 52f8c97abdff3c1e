#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::LevelLogic {

// The kinds of track elements the generator chooses from.
enum class ElementType : int32_t {
  Anvil = 0,
  Enemy = 1,
  GiftBox = 2,
  MathGates = 3,
  ElementGates = 4,
  Coins = 5,
  Obstacle = 6,
  Sliceables = 7,
};
inline constexpr int ElementTypeCount = 8;

}  // namespace _1CodeBase::GameLogic::LevelLogic
