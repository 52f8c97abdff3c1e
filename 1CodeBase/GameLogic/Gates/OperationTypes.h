/*
 * Names the four operations a math or damage gate can apply.
 */
#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::Gates {

enum class OperationTypes : int32_t {
  Add = 0,
  Subtract = 1,
  Multiply = 2,
  Divide = 3,
};

}  // namespace _1CodeBase::GameLogic::Gates
