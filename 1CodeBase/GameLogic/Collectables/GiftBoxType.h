#pragma once
#include <cstdint>

namespace _1CodeBase::GameLogic::Collectables {

// Shared by the run's gift-box pickups and the boxes on the merge table.
enum class GiftBoxType : int32_t {
  Regular = 0,
  Rare = 1,
  Mystery = 2,
};

}  // namespace _1CodeBase::GameLogic::Collectables
