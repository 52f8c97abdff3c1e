#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"

#include "1CodeBase/Services/Log/Log.h"
#include "engine/random/Random.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::MergeTableLogic {

MergeTable::MergeTable() {
  for (int i = 0; i < kMaterialPlaces; ++i) _materialSlots[static_cast<size_t>(i)].Index = i + 1;
}

void MergeTable::SetMaxUnlockedMaterialLevel(int32_t level) {
  _maxUnlockedMaterialLevel = level;
  OnNewMaterialLevelUnlocked.Raise();
}

MaterialSlot* MergeTable::SelectRandomSlot() {
  std::vector<MaterialSlot*> free;
  for (auto& slot : _materialSlots)
    if (slot.IsFree()) free.push_back(&slot);
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

void MergeTable::AddMaterial(int32_t materialSlotIndex, int32_t level, bool /*silent*/) {
  if (materialSlotIndex < 1 || materialSlotIndex > kMaterialPlaces) {
    Services::Log::Log::Warning(fmt::format("Invalid materialSlotIndex: {0}. Must be within 1..{1}. Material not added.",
                                            materialSlotIndex, kMaterialPlaces));
    return;
  }
  MaterialSlot& slot = _materialSlots[static_cast<size_t>(materialSlotIndex - 1)];
  slot.GiftBox.reset();
  slot.MaterialLevel = level;
  if (level > _maxUnlockedMaterialLevel) SetMaxUnlockedMaterialLevel(level);
  OnTableSpaceChanged.Raise();
}

void MergeTable::AddGiftBox(Collectables::GiftBoxType giftBoxType) {
  if (MaterialSlot* slot = SelectRandomSlot()) {
    slot->GiftBox = giftBoxType;
    OnTableSpaceChanged.Raise();
    return;
  }
  SlotItemsStack.push_back(std::make_shared<TableGiftBoxConfig>(giftBoxType));
  OnStackItemsChanged.Raise(SlotItemsStack);
}

void MergeTable::AddMaterialToStack(int32_t level) {
  SlotItemsStack.push_back(std::make_shared<TableMaterialConfig>(level));
  OnStackItemsChanged.Raise(SlotItemsStack);
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
