#pragma once
// The merge table, reduced to what the reward wheel pays into: nine material places that hold a
// material or a gift box, the stack of waiting items, and the highest material level.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/MergeTableLogic/IStackItem.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MaterialSlot {
 public:
  int32_t Index = 0;  // 1-based
  // What lies here: a material's level or a gift box.
  std::optional<int32_t> MaterialLevel;
  std::optional<Collectables::GiftBoxType> GiftBox;
  bool IsFree() const { return !MaterialLevel && !GiftBox; }
};

class MergeTable : public engine::Component {
 public:
  static constexpr int kMaterialPlaces = 9;

  MergeTable();

  int32_t MaxUnlockedMaterialLevel() const { return _maxUnlockedMaterialLevel; }
  void SetMaxUnlockedMaterialLevel(int32_t level);

  // A uniformly random free material place, or none.
  MaterialSlot* SelectRandomSlot();
  // Places a material of level into the place with that index (1-based); a bad index adds nothing.
  void AddMaterial(int32_t materialSlotIndex, int32_t level, bool silent);
  // To a random free place, or onto the stack when the table is full.
  void AddGiftBox(Collectables::GiftBoxType giftBoxType);
  // A material that finds no free place waits on the stack, as a box does.
  void AddMaterialToStack(int32_t level);

  const std::array<MaterialSlot, kMaterialPlaces>& MaterialSlots() const { return _materialSlots; }
  std::vector<std::shared_ptr<IStackItem>> SlotItemsStack;

  engine::Event<> OnNewMaterialLevelUnlocked;
  engine::Event<const std::vector<std::shared_ptr<IStackItem>>&> OnStackItemsChanged;
  engine::Event<> OnTableSpaceChanged;

 private:
  std::array<MaterialSlot, kMaterialPlaces> _materialSlots;
  int32_t _maxUnlockedMaterialLevel = 0;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
