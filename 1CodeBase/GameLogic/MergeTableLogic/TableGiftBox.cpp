/*
 * Places a gift box in a material place and, when it is popped, replaces it with a material or
 * announces a mystery box. The box and its place refer to each other, so both links are changed
 * together. Initialize has to come before Pop, because it supplies the table that limits the level
 * draw and receives the new material.
 */
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"

#include <algorithm>
#include <stdexcept>

#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

using Collectables::GiftBoxType;

TableGiftBox::TableGiftBox(const TableGiftBox& other)
    : engine::Component(other),
      ISlotItem(other),
      IPopable(other),
      GiftBoxType(other.GiftBoxType),
      _slotItemType(other._slotItemType),
      _state(other._state),
      _weaponSlotLocalPosition(other._weaponSlotLocalPosition) {}

void TableGiftBox::OnWake() { _audioSource = GetComponent<engine::AudioSource>(); }

void TableGiftBox::Initialize(bool silent, MergeTable* mergeTable, MergeTableLogic::MaterialSlot* materialSlot) {
  _mergeTable = mergeTable;
  // Read before SetInSlot changes the parent, since SetInSlot applies this offset again under the
  // new one.
  _weaponSlotLocalPosition = GetTransform().LocalPosition();
  if (materialSlot) SetInSlot(materialSlot, silent);
}

void TableGiftBox::SetInSlot(MergeTableLogic::MaterialSlot* materialSlot, bool silent) {
  // Clearing before filling matters when a box is put back into its own place: the other order
  // would leave that place empty.
  if (auto* held = _materialSlot.Get()) held->SetSlotItem(nullptr);
  _materialSlot = materialSlot;
  materialSlot->SetSlotItem(this);
  _state = SlotItemState::InMaterialSlot;
  GetTransform().SetParent(&materialSlot->GetTransform());
  GetTransform().SetLocalPosition(_weaponSlotLocalPosition);
  if (!silent)
    if (auto* source = _audioSource.Get()) source->PlayOneShot(source->Clip());
  OnStateChanged.Raise();
}

void TableGiftBox::Pop() {
  if (_popped) return;
  _popped = true;
  const int32_t level = SelectMaterialLevel();
  MergeTable* table = _mergeTable.Get();
  MergeTableLogic::MaterialSlot* place = _materialSlot.Get();
  if (table) std::erase_if(table->GiftBoxesOnTable, [&](const auto& o) { return o.Get() == &Object() || !o; });
  // The box gives up its place before AddMaterial is handed the same index, so the new material
  // does not find it occupied by the box.
  if (place) place->SetSlotItem(nullptr);
  _materialSlot = nullptr;
  if (GiftBoxType == GiftBoxType::Mystery) {
    if (table) table->KeepMysteryBoxUntilPaid();
    OnMysteryBoxPopped.Raise();
    Services::Log::Log::Info("Popped mystery box.");
  } else if (table && place) {
    table->AddMaterial(place->Index, level, false);
  }
  engine::Destroy(Object());
}

int32_t TableGiftBox::SelectMaterialLevel() const {
  const int32_t m = _mergeTable ? _mergeTable->MaxUnlockedMaterialLevel() : 0;
  // Covers a missing table and a table with nothing unlocked. It also keeps the clamp below valid,
  // which needs an upper bound of at least 1.
  if (m <= 0) return 1;
  int32_t drawn;
  switch (GiftBoxType) {
    case GiftBoxType::Regular: drawn = engine::Random::Range(m - 7, m - 6); break;
    case GiftBoxType::Rare: drawn = m >= 6 ? engine::Random::Range(m - 4, m - 1) : engine::Random::Range(1, 5); break;
    case GiftBoxType::Mystery: drawn = 0; break;
    default: throw std::out_of_range("giftBoxType");
  }
  // Low unlock levels push the draw out of range. With m = 3 a regular box draws from -4 and -3,
  // which becomes 1, and a rare box draws from 1 to 5, where anything above 3 becomes 3.
  return std::clamp(drawn, 1, m);
}

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
