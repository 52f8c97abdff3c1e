/*
 * Builds a math gate's label from its operation and modifier, for example "/ 3" for a division by
 * 3.
 */
#include "1CodeBase/GameLogic/Gates/MathGateUI.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::Gates {

std::string MathGateUI::GetOperationSymbol(OperationTypes type) {
  switch (type) {
    case OperationTypes::Add: return "+";
    case OperationTypes::Subtract: return "-";
    case OperationTypes::Multiply: return "X";
    case OperationTypes::Divide: return "/";
  }
  return "";
}

void MathGateUI::UpdateEffectText() {
  // The label does not follow later changes of the gate; UpdateEffectText must be called again
  // after them.
  if (!_gate || !effectText) return;
  effectText->SetText(fmt::format("{0} {1}", GetOperationSymbol(_gate->OperationType()), _gate->Modifier()));
}

}  // namespace _1CodeBase::GameLogic::Gates
