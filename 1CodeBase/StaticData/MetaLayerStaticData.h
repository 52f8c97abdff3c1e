#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

class MetaLayerStaticData : public engine::Asset {
 public:
  // One income per cage (per boss), in cage order; its length is the number of cages.
  std::vector<int32_t> CagesIncomes;
};

}  // namespace _1CodeBase::StaticData
