#pragma once
#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

namespace _1CodeBase::GameLogic::MapElements {

// Breaks every sword that touches it, and only those: the crowd keeps its ranks until it is past.
class Obstacle : public engine::Component, public engine::ContactListener {
 public:
  // The world z of the far side of its trigger.
  float FarEdgeZ() const;

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

}  // namespace _1CodeBase::GameLogic::MapElements
