/*
 * Applies two kinds of gate to a single live sword: one rewrites the sword's damage number, the
 * other switches on an element effect. Neither turns a sword away because the gate has already
 * triggered.
 */
#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/GateOperations.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::GameLogic::Gates {

void DamageModifierGate::ApplyEffect(SwordLogic::Weapon* weapon) {
  if (!weapon || !weapon->IsAlive()) return;
  _onEntered.Raise(this);
  weapon->Damage = GateOperations::ModifyValue(OperationType, Modifier, weapon->Damage);
  OnDamageGateEntered.Raise();
}

void ElementGate::ApplyEffect(SwordLogic::Weapon* weapon) {
  if (!weapon || !weapon->IsAlive()) return;
  // The flag limits the sound to one play; the effect below is still activated for later swords.
  if (!_hasTriggered && _as && _gateSound) _as->PlayOneShot(_gateSound);
  _hasTriggered = true;
  if (auto* effects = weapon->ElementEffects.Get()) effects->ActivateEffect(ElementType, false);
  OnGateApplied.Raise();
  _onEntered.Raise(this);
}

}  // namespace _1CodeBase::GameLogic::Gates
