/*
 * Describes a box that occupies one material place and opens at most once: Initialize ties it to a
 * table and a place, and Pop frees the place and destroys the box's object. The events are static,
 * so one subscription hears the boxes as a group, and they are raised without saying which box it
 * was.
 */
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "1CodeBase/GameLogic/MergeTableLogic/SlotTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MaterialSlot;
class MergeTable;

// A gift box in a material place, opened by a press.
class TableGiftBox : public engine::Component, public ISlotItem, public IPopable {
 public:
  TableGiftBox() = default;
  // Leaves the place, table, audio source and popped flag at their defaults, so a copy neither
  // claims the original's place nor counts as already opened.
  TableGiftBox(const TableGiftBox& other);

  MergeTableLogic::SlotItemType SlotItemType() const override { return _slotItemType; }
  void SetSlotItemType(MergeTableLogic::SlotItemType type) override { _slotItemType = type; }
  SlotItemState State() const override { return _state; }
  void SetState(SlotItemState state) override { _state = state; }

  Collectables::GiftBoxType GiftBoxType = Collectables::GiftBoxType::Regular;
  // Null before the box is placed and again once it has been popped.
  MergeTableLogic::MaterialSlot* MaterialSlot() const { return _materialSlot.Get(); }

  void Initialize(bool silent, MergeTable* mergeTable, MergeTableLogic::MaterialSlot* materialSlot);
  void SetInSlot(MergeTableLogic::MaterialSlot* materialSlot, bool silent);
  void Pop() override;
  // The result lies between 1 and the table's highest unlocked level, or is 1 when there is no
  // such level.
  int32_t SelectMaterialLevel() const;
  bool IsPopped() const { return _popped; }

  inline static engine::StaticEvent<TableGiftBox> OnStateChanged;
  inline static engine::StaticEvent<TableGiftBox> OnMysteryBoxPopped;

 protected:
  void OnWake() override;

 private:
  MergeTableLogic::SlotItemType _slotItemType = MergeTableLogic::SlotItemType::TableMaterialBox;
  SlotItemState _state = SlotItemState::InMaterialSlot;
  engine::Ref<MergeTableLogic::MaterialSlot> _materialSlot;
  engine::Ref<engine::AudioSource> _audioSource;
  glm::vec3 _weaponSlotLocalPosition{0.0f};
  engine::Ref<MergeTable> _mergeTable;
  // Two presses in one frame reach the box before its destruction: it opens once.
  bool _popped = false;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
