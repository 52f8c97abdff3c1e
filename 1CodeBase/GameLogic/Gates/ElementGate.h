/*
 * Declares the gate component that hands an element to passing swords and is reached by other code
 * through IGate.
 */
#pragma once
#include <memory>

#include "1CodeBase/GameLogic/Gates/ElementType.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"

namespace _1CodeBase::GameLogic::Gates {

// Gives every sword that passes its element.
class ElementGate : public engine::Component, public IGate {
 public:
  Gates::ElementType ElementType = Gates::ElementType::Fire;
  std::shared_ptr<engine::AudioClip> _gateSound;

  bool HasTriggered() const override { return _hasTriggered; }
  // GatePair sets this from outside when the partner gate was used first; the gate then plays no
  // sound.
  void SetHasTriggered(bool value) override { _hasTriggered = value; }
  engine::Event<IGate*>& OnEntered() override { return _onEntered; }
  void ApplyEffect(SwordLogic::Weapon* weapon) override;

  static inline engine::StaticEvent<> OnGateApplied;

 protected:
  // The audio source is looked up on the gate's own object; without one the gate still works,
  // silently.
  void OnWake() override { _as = Object().GetComponent<engine::AudioSource>(); }

 private:
  bool _hasTriggered = false;
  engine::Event<IGate*> _onEntered;
  engine::Ref<engine::AudioSource> _as;
};

}  // namespace _1CodeBase::GameLogic::Gates
