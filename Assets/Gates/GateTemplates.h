#pragma once
// Gate templates: one math gate per operation, the moving add and multiply gates, element gates,
// damage gates and the pair that holds two gates.
#include "1CodeBase/GameLogic/Gates/ElementType.h"
#include "1CodeBase/GameLogic/Gates/OperationTypes.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>
#include <string>

namespace Assets::Gates {

// Gates stand on the track's top (y 0); a pair is authored at y -5 so that its gates, placed at
// y 0 when it is built, stand on the track again once the generator moves it to y -5.
inline constexpr float PairTemplateY = -5.0f;
// A pair's gates stand this far either side of the middle and are this wide, so that the two of
// them span the track, with a narrow lane between them; a moving gate is narrower and
// sweeps across the track.
inline constexpr float PairGateX = 5.0f;
inline constexpr float GateWidth = 9.4f;
inline constexpr float MovingGateWidth = 6.0f;
inline constexpr float MovingGateSweep = 6.8f;

// Makes `into` a math gate (for hand-made layouts that hold gates of their own).
void FillMathGate(engine::SceneObject& into, _1CodeBase::GameLogic::Gates::OperationTypes op, int modifier);
std::string MathGateName(_1CodeBase::GameLogic::Gates::OperationTypes op);
std::shared_ptr<engine::ObjectTemplate> MathGate(_1CodeBase::GameLogic::Gates::OperationTypes op, int modifier);
std::shared_ptr<engine::ObjectTemplate> MovingMathGate(_1CodeBase::GameLogic::Gates::OperationTypes op, int modifier);
std::shared_ptr<engine::ObjectTemplate> ElementGate(_1CodeBase::GameLogic::Gates::ElementType element);
std::shared_ptr<engine::ObjectTemplate> DamageGate(_1CodeBase::GameLogic::Gates::OperationTypes op, int modifier);
std::shared_ptr<engine::ObjectTemplate> GatePair();

}  // namespace Assets::Gates
