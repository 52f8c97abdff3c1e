/*
 * Declares a shared base for the gates that change the number of swords, and one class for each
 * operation. The base holds the modifier, operation, trigger flag, event and sound, and runs the
 * common steps in ApplyEffect. The derived classes pass their operation to the base constructor
 * and supply Act.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "1CodeBase/GameLogic/Gates/IOperationGate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::GameLogic::PlayerLogic {
class PlayerWeapons;
}

namespace _1CodeBase::GameLogic::Gates {

// What the four math gates share: the first sword that touches the gate changes the crowd once.
// OnEntered is raised before the gate checks whether it has triggered, so an exclusive pair can
// close the partner first.
class OperationGateBase : public engine::Component, public IOperationGate {
 public:
  int32_t Modifier() const override { return _modifier; }
  void SetModifier(int32_t value) override { _modifier = value; }
  OperationTypes OperationType() const override { return _operationType; }
  // Changes only what OperationType reports, for example to MathGateUI. The effect on the crowd
  // comes from the class's own Act, so the two must be kept in agreement.
  void SetOperationType(OperationTypes value) override { _operationType = value; }
  bool HasTriggered() const override { return _hasTriggered; }
  void SetHasTriggered(bool value) override { _hasTriggered = value; }
  engine::Event<IGate*>& OnEntered() override { return _onEntered; }
  void ApplyEffect(SwordLogic::Weapon* weapon) override;

  std::shared_ptr<engine::AudioClip> _gateSound;

 protected:
  explicit OperationGateBase(OperationTypes type) : _operationType(type) {}
  // A derived class that overrides this must call it too, or _as stays unset and the gate makes no
  // sound.
  void OnWake() override;
  // ApplyEffect calls this with a live sword that belongs to a crowd, after _hasTriggered has been
  // set.
  virtual void Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) = 0;

  int32_t _modifier = 0;
  OperationTypes _operationType;
  // Set by the gate's own first use or by an exclusive GatePair; setting it back to false lets the
  // gate act again.
  bool _hasTriggered = false;
  engine::Event<IGate*> _onEntered;
  engine::Ref<engine::AudioSource> _as;
};

// Passes its modifier on unchanged as the number of swords to duplicate.
class AddGate : public OperationGateBase {
 public:
  AddGate() : OperationGateBase(OperationTypes::Add) {}

 protected:
  void Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) override;
};

// Removes as many swords as its modifier says, but not the last one.
class SubtractGate : public OperationGateBase {
 public:
  SubtractGate() : OperationGateBase(OperationTypes::Subtract) {}

 protected:
  void Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) override;
};

// Converts the factor into a number of extra swords before asking for duplicates.
class MultiplyGate : public OperationGateBase {
 public:
  MultiplyGate() : OperationGateBase(OperationTypes::Multiply) {}

 protected:
  void Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) override;
};

// Shrinks the crowd to its size divided by the modifier, rounded down, but to no fewer than one
// sword.
class DivideGate : public OperationGateBase {
 public:
  DivideGate() : OperationGateBase(OperationTypes::Divide) {}

 protected:
  void Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) override;
};

}  // namespace _1CodeBase::GameLogic::Gates
