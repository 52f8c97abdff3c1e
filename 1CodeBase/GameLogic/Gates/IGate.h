#pragma once
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::SwordLogic {
class Weapon;
}

namespace _1CodeBase::GameLogic::Gates {

// What a sword touches when it passes a gate.
class IGate {
 public:
  virtual ~IGate() = default;
  virtual bool HasTriggered() const = 0;
  virtual void SetHasTriggered(bool value) = 0;
  // Raised with the gate when a live sword reaches it.
  engine::Event<IGate, IGate*>& OnEntered() { return _onEntered; }
  // Null when the sword no longer exists.
  virtual void ApplyEffect(SwordLogic::Weapon* weapon) = 0;

 protected:
  void RaiseEntered() { _onEntered.Raise(this); }

 private:
  engine::Event<IGate, IGate*> _onEntered;
};

}  // namespace _1CodeBase::GameLogic::Gates
