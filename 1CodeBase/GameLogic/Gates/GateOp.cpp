/*
 * Computes a gate's result in 64 bits and clamps it to the int32 range, so the steps in between
 * cannot overflow.
 */
#include "1CodeBase/GameLogic/Gates/GateOp.h"

#include <algorithm>
#include <limits>

namespace _1CodeBase::GameLogic::Gates {
namespace {
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t GateOp::Apply(int32_t value) const {
  const int64_t v = value, m = Modifier;
  switch (Op) {
    case OperationTypes::Add: return Saturate(v + m);
    case OperationTypes::Subtract: return Saturate(v - m);
    case OperationTypes::Multiply: return Saturate(v * m);
    case OperationTypes::Divide:
      if (m == 0) return 0;
      // Dividing the lowest int32 by -1 gives 2147483648, one above the maximum, so this case is
      // clamped to 2147483647.
      if (m == -1) return Saturate(-v);
      // Truncates toward zero: 7 / 2 gives 3.
      return static_cast<int32_t>(v / m);
  }
  return value;
}

}  // namespace _1CodeBase::GameLogic::Gates
