#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// A material on the merge table; so far only its level.
class TableMaterial : public engine::Component {
 public:
  int32_t Level = 1;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
