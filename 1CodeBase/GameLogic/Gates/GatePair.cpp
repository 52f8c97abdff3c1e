/*
 * Links two sibling gates so that using one can mark the other as triggered. Initialize records
 * the child objects, while OnFirstFrame looks up their gate interfaces and subscribes OnGateUsed
 * to both.
 */
#include "1CodeBase/GameLogic/Gates/GatePair.h"

#include "engine/log/Log.h"

namespace _1CodeBase::GameLogic::Gates {
namespace {
IGate* GateOfChild(const engine::SceneObject& pair, std::size_t index) {
  if (pair.Children().size() <= index) return nullptr;
  return pair.Children()[index]->GetComponent<IGate>();
}
}  // namespace

void GatePair::Initialize() {
  const auto& children = Object().Children();
  LeftGate = children.size() > 0 ? children[0].get() : nullptr;
  RightGate = children.size() > 1 ? children[1].get() : nullptr;
}

// Both children must be in place by the first frame; if either has no gate, nothing is subscribed
// and the pair stays unlinked.
void GatePair::OnFirstFrame() {
  _leftGate = GateOfChild(Object(), 0);
  _rightGate = GateOfChild(Object(), 1);
  if (!_leftGate || !_rightGate) {
    engine::Log::Error("Both gates must be assigned in the GatePair.");
    return;
  }
  _leftSubscription = _leftGate->OnEntered().Subscribe([this](IGate* g) { OnGateUsed(g); });
  _rightSubscription = _rightGate->OnEntered().Subscribe([this](IGate* g) { OnGateUsed(g); });
}

void GatePair::OnGateUsed(IGate* usedGate) {
  if (!ExclusiveGate) return;
  IGate* left = _leftGate.Get();
  IGate* right = _rightGate.Get();
  // In ElementGate and the math gates, setting the flag raises no event, so the two partners
  // cannot call each other in a loop.
  if (usedGate == left && right && !right->HasTriggered()) right->SetHasTriggered(true);
  else if (usedGate == right && left && !left->HasTriggered()) left->SetHasTriggered(true);
}

}  // namespace _1CodeBase::GameLogic::Gates
