/*
 * Shows and hides a sword's element visuals by toggling scene objects, and rocks an effect object
 * with an endless tween for as long as it is enabled. The active element is stored beside a flag,
 * because Fire doubles as the resting value and cannot by itself mean that no element is set.
 */
#include "1CodeBase/GameLogic/SwordLogic/ElementEffects.h"

#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::SwordLogic {

using Gates::ElementType;

void ElementEffects::ActivateEffect(ElementType elementType, bool multipleElements) {
  // With multipleElements true the effects already showing stay on and the new one joins them.
  if (!multipleElements)
    for (auto& effect : _effects)
      if (effect) effect->SetActive(false);
  ActiveElement = elementType;
  HasActiveElement = true;
  engine::SceneObject* shown = nullptr;
  switch (elementType) {
    case ElementType::Fire: shown = FireEffect.Get(); break;
    case ElementType::Ice: shown = IceEffect.Get(); break;
    case ElementType::Electric: shown = ElectricEffect.Get(); break;
    case ElementType::Water: shown = WaterEffect.Get(); break;
    case ElementType::Wind: shown = WindEffect.Get(); break;
    case ElementType::Magic: shown = MagicEffect.Get(); break;
  }
  if (shown) shown->SetActive(true);
}

void ElementEffects::ClearEffects() {
  for (auto& effect : _effects)
    if (effect) effect->SetActive(false);
  ActiveElement = ElementType::Fire;
  HasActiveElement = false;
}

void ElementEffects::OnDisabled() { engine::Tween::Kill(GetTransform()); }

void ElementEffectAnim::OnWake() { _originalLocalRotation = GetTransform().LocalRotation(); }

void ElementEffectAnim::OnEnabled() {
  engine::Transform& t = GetTransform();
  // Starting at the negative tilt makes the swing symmetric: 7 gives -7 to 7 degrees and back, 0.5
  // seconds each way.
  t.SetLocalEulerAngles({0.0f, 0.0f, -_tiltAngle});
  engine::Tween::LocalRotate(t, {0.0f, 0.0f, _tiltAngle}, _tiltDuration)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);
}

void ElementEffectAnim::OnDisabled() { engine::Tween::Kill(GetTransform()); }

}  // namespace _1CodeBase::GameLogic::SwordLogic
