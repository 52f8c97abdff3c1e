#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// How far an element reaches along the track beyond its origin.
class ProceduralZPosAdjustment : public engine::Component {
 public:
  float LastZPos = 0.0f;

  // 0 for an object or template without the component.
  static float Of(const engine::SceneObject* object) {
    auto* a = object ? object->GetComponent<ProceduralZPosAdjustment>() : nullptr;
    return a ? a->LastZPos : 0.0f;
  }
  static float Of(const engine::ObjectTemplate* t) { return t ? Of(&t->Root()) : 0.0f; }
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
