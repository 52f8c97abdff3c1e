/*
 * Gives the merge table's places and its waiting stack a shared vocabulary. An item lying in a
 * place is handled through ISlotItem, which pairs its kind with its current state, while an item
 * waiting on the stack is a small IStackItem record that carries just the data needed to describe
 * it.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/Collectables/GiftBoxType.h"
#include "1CodeBase/GameLogic/MergeTableLogic/SlotItemType.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

enum class SlotType : int32_t {
  MaterialSlot = 0,
  SwordSlot = 1,
};

// TableMaterial takes one of the first two states from the type of the place it is put in and
// becomes Dragged when a drag starts.
enum class SlotItemState : int32_t {
  InMaterialSlot = 0,
  InSwordSlot = 1,
  Dragged = 2,
  Merging = 3,
};

// What can lie in a place of the table.
class ISlotItem {
 public:
  virtual ~ISlotItem() = default;
  virtual MergeTableLogic::SlotItemType SlotItemType() const = 0;
  virtual void SetSlotItemType(MergeTableLogic::SlotItemType type) = 0;
  virtual SlotItemState State() const = 0;
  virtual void SetState(SlotItemState state) = 0;
};

// Something the player taps open.
class IPopable {
 public:
  virtual ~IPopable() = default;
  virtual void Pop() = 0;
};

// A waiting item of the table's stack.
class IStackItem {
 public:
  virtual ~IStackItem() = default;
  virtual MergeTableLogic::SlotItemType SlotItemType() const = 0;
  virtual void SetSlotItemType(MergeTableLogic::SlotItemType type) = 0;
};

class TableGiftBoxConfig : public IStackItem {
 public:
  explicit TableGiftBoxConfig(Collectables::GiftBoxType giftBoxType) : _giftBoxType(giftBoxType) {}
  MergeTableLogic::SlotItemType SlotItemType() const override { return _slotItemType; }
  void SetSlotItemType(MergeTableLogic::SlotItemType type) override { _slotItemType = type; }
  Collectables::GiftBoxType GiftBoxType() const { return _giftBoxType; }
  void SetGiftBoxType(Collectables::GiftBoxType type) { _giftBoxType = type; }

 private:
  // The default does not depend on the gift box type: a config built with Mystery also reports
  // TableMaterialBox until SetSlotItemType changes it.
  MergeTableLogic::SlotItemType _slotItemType = MergeTableLogic::SlotItemType::TableMaterialBox;
  Collectables::GiftBoxType _giftBoxType;
};

// Only ever made from a saved stack.
class TableMaterialConfig : public IStackItem {
 public:
  MergeTableLogic::SlotItemType SlotItemType() const override { return _slotItemType; }
  void SetSlotItemType(MergeTableLogic::SlotItemType type) override { _slotItemType = type; }
  int32_t Level = 0;

 private:
  MergeTableLogic::SlotItemType _slotItemType = MergeTableLogic::SlotItemType::TableMaterial;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
