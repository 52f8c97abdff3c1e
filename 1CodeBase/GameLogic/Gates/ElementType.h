#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::Gates {

// The sword elements an element gate gives.
enum class ElementType : int32_t {
  Fire = 0,
  Ice = 1,
  Electric = 2,
  Water = 3,
  Wind = 4,
  Magic = 5,
};

}  // namespace _1CodeBase::GameLogic::Gates
