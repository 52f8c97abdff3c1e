/*
 * Applies one operation to a whole number in float arithmetic, rounds up and brings the result
 * back into the int32 range.
 */
#include "1CodeBase/GameLogic/Gates/GateOperations.h"

#include <cmath>
#include <limits>

#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::GameLogic::Gates {

int32_t GateOperations::ModifyValue(OperationTypes operationType, int32_t modifier, int32_t oldValue) {
  // Floats hold every whole number exactly only up to 16777216, so larger values may be rounded
  // before the operation.
  const float m = static_cast<float>(modifier), old = static_cast<float>(oldValue);
  float result;
  switch (operationType) {
    case OperationTypes::Add: result = m + old; break;
    case OperationTypes::Subtract: result = old - m; break;
    case OperationTypes::Multiply: result = m * old; break;
    case OperationTypes::Divide:
      if (modifier == 0) {
        Services::Log::Log::Error("Damage gate divides by 0; damage left unchanged");
        return oldValue;
      }
      result = old / m;
      break;
    default: return oldValue;
  }
  // 7 divided by 2 is 3.5 and becomes 4, while -3.5 becomes -3, since rounding goes toward
  // positive infinity.
  const float up = std::ceil(result);
  // Out of the int range saturates rather than being undefined.
  if (up >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (up <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(up);
}

}  // namespace _1CodeBase::GameLogic::Gates
