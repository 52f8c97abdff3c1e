#pragma once
// The merge table's sword preview: the slot levels the run's swords are built from.
#include "engine/core/Component.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::MergeTableLogic {

class TableWeapon : public engine::Component {
 public:
  int32_t BladeLevel = 0;
  int32_t HolderLevel = 0;
  int32_t HandleLevel = 0;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
