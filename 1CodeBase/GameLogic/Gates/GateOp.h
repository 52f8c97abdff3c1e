#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Gates/OperationTypes.h"

namespace _1CodeBase::GameLogic::Gates {

// One math gate's operation, as the track's path holds it.
struct GateOp {
  OperationTypes Op = OperationTypes::Add;
  int32_t Modifier = 0;

  // Saturates instead of overflowing: sword counts never wrap.
  int32_t Apply(int32_t value) const;
  bool IsPositive() const { return Op == OperationTypes::Add || Op == OperationTypes::Multiply; }
  bool operator==(const GateOp&) const = default;
};

}  // namespace _1CodeBase::GameLogic::Gates
