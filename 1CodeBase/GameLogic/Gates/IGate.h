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
  virtual engine::Event<IGate*>& OnEntered() = 0;
  // Null when the sword no longer exists.
  virtual void ApplyEffect(SwordLogic::Weapon* weapon) = 0;
};

}  // namespace _1CodeBase::GameLogic::Gates
