#pragma once
#include <cstdint>

#include <vector>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// The merge table, as far as the runner reads it: the sword's current damage and the reset at a
// stage change. Materials, slots and stats come with the table itself.
class MergeTable : public engine::Component {
 public:
  // The materials lying in material places, in place order, and the blade, holder and handle slots.
  std::vector<engine::Ref<engine::SceneObject>> MaterialsOnTable;
  std::vector<engine::Ref<MaterialSlot>> SwordSlots;
  engine::Event<> OnTableSpaceChanged;
  engine::Event<> OnMaterialBought;

  int32_t CurrentDamage() const { return _currentDamage; }
  void SetCurrentDamageForRun(int32_t damage) { _currentDamage = damage; }
  void ResetTable() { ++ResetCount; }
  int ResetCount = 0;

 private:
  int32_t _currentDamage = 1;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
