#pragma once
// The six element effects of a sword; the element is cosmetic.
#include "1CodeBase/GameLogic/Gates/ElementType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace _1CodeBase::GameLogic::SwordLogic {

class ElementEffects : public engine::Component {
 public:
  // Editor data.
  engine::Ref<engine::SceneObject> FireEffect;
  engine::Ref<engine::SceneObject> IceEffect;
  engine::Ref<engine::SceneObject> ElectricEffect;
  engine::Ref<engine::SceneObject> WaterEffect;
  engine::Ref<engine::SceneObject> WindEffect;
  engine::Ref<engine::SceneObject> MagicEffect;
  std::vector<engine::Ref<engine::SceneObject>> _effects;

  Gates::ElementType ActiveElement = Gates::ElementType::Fire;
  bool HasActiveElement = false;

  void ActivateEffect(Gates::ElementType elementType, bool multipleElements);
  // Back to no element, every effect off (a pooled sword taken again).
  void ClearEffects();

 protected:
  void OnDisabled() override;
};

// Rocks an effect object back and forth about its forward axis.
class ElementEffectAnim : public engine::Component {
 public:
  float _tiltAngle = 7.0f;
  float _tiltDuration = 0.5f;

 protected:
  void OnWake() override;
  // Rocks from each switch-on: a disable kills the tween.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::quat _originalLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
