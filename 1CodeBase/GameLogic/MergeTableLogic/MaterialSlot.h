#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// A place on the merge table; so far the item it holds and the sword slots' announcement.
class MaterialSlot : public engine::Component {
 public:
  int32_t Index = 0;
  engine::Ref<engine::SceneObject> SlotItem;

  static inline engine::StaticEvent<> OnSwordSlotStateChanged;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
