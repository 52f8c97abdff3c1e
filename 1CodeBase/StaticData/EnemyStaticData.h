#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

// One enemy level.
class EnemyStaticData : public engine::Asset {
 public:
  int32_t Level = 0;
  int32_t Health = 0;
};

}  // namespace _1CodeBase::StaticData
