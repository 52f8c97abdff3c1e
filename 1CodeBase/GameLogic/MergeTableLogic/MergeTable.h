#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace _1CodeBase::GameLogic::MergeTableLogic {

// The merge table, as far as the runner reads it: the sword's current damage and the reset at a
// stage change. Materials, slots and stats come with the table itself.
class MergeTable : public engine::Component {
 public:
  int32_t CurrentDamage() const { return _currentDamage; }
  void SetCurrentDamageForRun(int32_t damage) { _currentDamage = damage; }
  void ResetTable() { ++ResetCount; }
  int ResetCount = 0;

 private:
  int32_t _currentDamage = 1;
};

}  // namespace _1CodeBase::GameLogic::MergeTableLogic
