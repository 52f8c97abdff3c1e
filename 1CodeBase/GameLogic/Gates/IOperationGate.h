/*
 * Adds a readable and writable operation and modifier to a gate, so that MathGateUI can label it
 * without knowing the concrete class.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/Gates/OperationTypes.h"

namespace _1CodeBase::GameLogic::Gates {

class IOperationGate : public IGate {
 public:
  virtual int32_t Modifier() const = 0;
  virtual void SetModifier(int32_t value) = 0;
  virtual OperationTypes OperationType() const = 0;
  virtual void SetOperationType(OperationTypes value) = 0;
};

}  // namespace _1CodeBase::GameLogic::Gates
