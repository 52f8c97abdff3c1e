#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

class MergeTableStaticData : public engine::Asset {
 public:
  // Purchases at level L (entry L - 1) that raise the bought level; its length is the highest level.
  std::vector<int32_t> NextLevelThreshold;
};

}  // namespace _1CodeBase::StaticData
