#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/MergeTableLogic/SlotTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/particles/ParticleSystem.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// One place of the table: a material place (Index 1-9) or a sword slot (0 blade, 1 holder,
// 2 handle). Sword-slot changes are told once, _updateDelay after the last of a burst.
class MaterialSlot : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _mergeEffect;
  int32_t Index = 0;
  SlotType Type = SlotType::MaterialSlot;

  ISlotItem* SlotItem() const { return _slotItem.Get(); }
  void SetSlotItem(ISlotItem* item);
  void ScheduleSwordSlotChanged();
  void PlayMergeEffect(float delay);

  inline static float _updateDelay = 0.05f;
  inline static engine::StaticEvent<MaterialSlot> OnSwordSlotStateChanged;

 protected:
  void OnDisabled() override;

 private:
  engine::Routine Notify();
  engine::Routine PlayEffectAfter(float delay);

  engine::Ref<ISlotItem> _slotItem;
  engine::RoutineHandle _pendingNotification;
  bool _isDirty = false;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
