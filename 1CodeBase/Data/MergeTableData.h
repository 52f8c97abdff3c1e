#pragma once
#include <cstdint>
#include <vector>

#include "1CodeBase/Data/SlotItemData.h"

namespace _1CodeBase::Data {

// The merge table between runs.
struct MergeTableData {
  static constexpr const char* FILE = "gameData/mergeTableData.es3";

  // Parallel lists: the level of each material on the table and the place (1-based) holding it.
  std::vector<int32_t> MaterialLevels;
  std::vector<int32_t> MaterialSlotIndexes;
  // Parallel lists over the occupied sword slots (0-based slot indexes).
  std::vector<int32_t> SwordLevels;
  std::vector<int32_t> SwordSlotIndexes;
  // GiftBoxType values of the boxes on the table; their places are not kept.
  std::vector<int32_t> GiftBoxes;
  std::vector<SlotItemData> ItemsStack;
  int32_t MaterialsBought = 0;
  int32_t CurrentMaterialLevel = 1;
  int32_t MaxUnlockedMaterialLevel = 0;
  // Auto-merge charges.
  int32_t AvailableMergeCount = 0;
};

}  // namespace _1CodeBase::Data
