#pragma once
// The merge table, as far as the run reads it: the sword preview, the stat weights, the book
// multipliers and the sword's stats. Materials, places, the wallet and the screens come with the
// table itself.
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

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

  int32_t CurrentDamage() const { return _currentDamage; }

  // The stats of a sword of these slot levels (the texts come with the table's screen).
  void UpdateStats(int32_t blade, int32_t holder, int32_t handle) {
    _currentDamage = Rounded(DamageMultiplier, holder * DamagePerHolder + blade * DamagePerBlade + 1);
    _currentHealth = Rounded(HealthMultiplier, holder * HealthPerHolder + handle * HealthPerHandle + 1);
  }
  void CalculateStats() {
    const auto* w = TableWeapon.Get();
    UpdateStats(w ? w->BladeLevel : 0, w ? w->HolderLevel : 0, w ? w->HandleLevel : 0);
  }
  // A stage change empties the sword slots; the table has no materials of its own yet.
  void ResetTable() {
    if (auto* w = TableWeapon.Get()) w->BladeLevel = w->HolderLevel = w->HandleLevel = 0;
    CalculateStats();
  }

 private:
  static int32_t Rounded(float multiplier, int32_t sum) {
    return engine::RoundToInt(multiplier * static_cast<float>(sum));
  }

  // An empty table's stats at multiplier 1.
  int32_t _currentDamage = 1;
  int32_t _currentHealth = 1;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
