#pragma once
// The merge table: what the run reads of it so far (the sword preview, the per-level stats and
// the book multipliers).
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::MergeTableLogic {

class MergeTable : public engine::Component {
 public:
  engine::Ref<MergeTableLogic::TableWeapon> TableWeapon;
  int32_t DamagePerBlade = 0;
  int32_t DamagePerHolder = 0;
  int32_t HealthPerHandle = 0;
  int32_t HealthPerHolder = 0;
  float DamageMultiplier = 1.0f;
  float HealthMultiplier = 1.0f;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
