/*
 * Builds one gate pair from a pair template and two gate templates, then lets the pair pick up its
 * new children.
 */
#include "1CodeBase/GameLogic/LevelLogic/GateGenerator.h"

#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"

namespace _1CodeBase::GameLogic::LevelLogic {

engine::SceneObject* GateGenerator::GenerateGate(const engine::ObjectTemplate& leftGate,
                                                 const engine::ObjectTemplate& rightGate) {
  if (!_gatePairPrefab) {
    Services::Log::Log::Error("GateGenerator has no gate pair template");
    return nullptr;
  }
  auto& pair = engine::Instantiate(*_gatePairPrefab);
  auto place = [&](const engine::ObjectTemplate& gate, float x) {
    engine::Instantiate(gate, glm::vec3(x, 0.0f, 0.0f), gate.Root().GetTransform().LocalRotation(), &pair.GetTransform());
  };
  // Left must come first, because GatePair tells its gates apart by child index.
  place(leftGate, _leftGateXPos);
  place(rightGate, _rightGateXPos);
  // Runs after both gates are placed, since Initialize reads the children as they are at that
  // moment. A pair template without a GatePair still gives two gates, but unlinked.
  if (auto* gatePair = pair.GetComponent<Gates::GatePair>()) gatePair->Initialize();
  return &pair;
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
