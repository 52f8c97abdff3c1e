#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

void MaterialSlot::SetSlotItem(ISlotItem* item) {
  _slotItem = item;
  if (Type == SlotType::SwordSlot && IsActiveAndEnabled()) ScheduleSwordSlotChanged();
}

void MaterialSlot::ScheduleSwordSlotChanged() {
  if (_pendingNotification) StopRoutine(_pendingNotification);
  _isDirty = true;
  _pendingNotification = StartRoutine(Notify());
}

engine::Routine MaterialSlot::Notify() {
  co_await engine::WaitForSeconds{_updateDelay};
  _pendingNotification = {};
  if (_isDirty) {
    _isDirty = false;
    OnSwordSlotStateChanged.Raise();
  }
}

// The table is switched off when a run starts, which stops the routine: the sword the run builds
// must already see the last change.
void MaterialSlot::OnDisabled() {
  _pendingNotification = {};
  if (_isDirty && !engine::Engine::Current().IsQuitting()) {
    _isDirty = false;
    OnSwordSlotStateChanged.Raise();
  }
}

void MaterialSlot::PlayMergeEffect(float delay) {
  if (Object().ActiveInHierarchy()) StartRoutine(PlayEffectAfter(delay));
}

engine::Routine MaterialSlot::PlayEffectAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (auto* effect = _mergeEffect.Get()) effect->Play();
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
