#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::MergeTableLogic {

// What lies in a place of the merge table or waits on its stack.
enum class SlotItemType : int32_t {
  TableMaterial = 0,
  TableMaterialBox = 1,
  TableSecretBox = 2,
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
