/*
 * A configuration asset with one whole number, 0 until its data sets it.
 */
#pragma once
#include <cstdint>

#include "engine/core/Asset.h"

namespace _1CodeBase::StaticData {

class IncomeStaticData : public engine::Asset {
 public:
  int32_t CoinsAmountPerEnemyLevel = 0;
};

}  // namespace _1CodeBase::StaticData
