#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

namespace _1CodeBase::GameLogic::MapElements {

// Breaks every sword that touches it.
class Obstacle : public engine::Component, public engine::ContactListener {
 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace _1CodeBase::GameLogic::MapElements
