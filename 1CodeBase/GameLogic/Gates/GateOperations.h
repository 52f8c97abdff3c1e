#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Gates/OperationTypes.h"

namespace _1CodeBase::GameLogic::Gates {

// Arithmetic of the damage gates.
class GateOperations {
 public:
  // In single precision, rounded up. A division by 0 leaves the value as it is (and logs an
  // error): a gate authored that way must not turn the damage into infinity.
  static int32_t ModifyValue(OperationTypes operationType, int32_t modifier, int32_t oldValue);
};

}  // namespace _1CodeBase::GameLogic::Gates
