/*
 * Describes stack entries as plain data behind one interface: a type tag, plus a level for a
 * material or a box type for a gift box. Code that holds an IStackItem can read or change the tag
 * without knowing the concrete class.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/MergeTableLogic/SlotItemType.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// An item waiting on the merge table's stack.
class IStackItem {
 public:
  virtual ~IStackItem() = default;
  virtual SlotItemType GetSlotItemType() const = 0;
  // Changes the tag alone; the level or box type stays as constructed.
  virtual void SetSlotItemType(SlotItemType type) = 0;
};

class TableMaterialConfig : public IStackItem {
 public:
  explicit TableMaterialConfig(int32_t level) : Level(level) {}
  SlotItemType GetSlotItemType() const override { return _type; }
  void SetSlotItemType(SlotItemType type) override { _type = type; }
  int32_t Level;

 private:
  SlotItemType _type = SlotItemType::TableMaterial;
};

class TableGiftBoxConfig : public IStackItem {
 public:
  explicit TableGiftBoxConfig(Collectables::GiftBoxType giftBoxType) : GiftBoxType(giftBoxType) {}
  SlotItemType GetSlotItemType() const override { return _type; }
  void SetSlotItemType(SlotItemType type) override { _type = type; }
  Collectables::GiftBoxType GiftBoxType;

 private:
  // Starting tag only; it is not derived from GiftBoxType.
  SlotItemType _type = SlotItemType::TableMaterialBox;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
