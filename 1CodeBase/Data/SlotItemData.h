#pragma once
#include <cstdint>

namespace _1CodeBase::Data {

// One waiting item of the merge table's stack as saved.
struct SlotItemData {
  // A GameLogic::MergeTableLogic::SlotItemType value.
  int32_t SlotItemType = 0;
  // The material's level, the box's GiftBoxType value, or 0 for a secret box.
  int32_t Payload = 0;

  bool operator==(const SlotItemData&) const = default;
};

}  // namespace _1CodeBase::Data
