#pragma once
#include <string>

#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::Gates {

// The label of a math gate: "+ 5", "X 2".
class MathGateUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> effectText;

  void UpdateEffectText();
  static std::string GetOperationSymbol(OperationTypes type);

 protected:
  void OnWake() override { _gate = Object().GetComponent<IOperationGate>(); }
  // After the generator has set the modifier.
  void OnFirstFrame() override { UpdateEffectText(); }

 private:
  engine::Ref<IOperationGate> _gate;
};

}  // namespace _1CodeBase::GameLogic::Gates
