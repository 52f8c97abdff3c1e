#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// Assembles a pair of gates side by side.
class GateGenerator : public engine::Component {
 public:
  std::shared_ptr<engine::ObjectTemplate> _gatePairPrefab;
  float _leftGateXPos = -2.5f;
  float _rightGateXPos = 2.5f;

  // A new pair object with the two gates as its children 0 and 1; null without a pair template.
  engine::SceneObject* GenerateGate(const engine::ObjectTemplate& leftGate, const engine::ObjectTemplate& rightGate);
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
