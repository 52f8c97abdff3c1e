#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

class FinishStaticData : public engine::Asset {
 public:
  // One entry per prism row, row 0 first.
  std::vector<int32_t> RowsHealth;
  std::vector<int32_t> RowsCoins;
};

}  // namespace _1CodeBase::StaticData
