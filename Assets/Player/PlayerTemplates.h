#pragma once
// The sword of the crowd and the player object.
#include "engine/core/ObjectTemplate.h"

#include <cstdint>
#include <memory>

namespace Assets::Player {

// Stats per slot level; the merge table's template carries the same, so the table shows the
// stats the run plays with.
struct SwordStats {
  static constexpr int32_t DamagePerBlade = 3;
  static constexpr int32_t DamagePerHolder = 2;
  static constexpr int32_t HealthPerHandle = 4;
  static constexpr int32_t HealthPerHolder = 2;
};

// How far a sword's own origin stands above its foot: a broken sword drops that far as it falls on
// its side, so it comes to lie on the track rather than under it.
inline constexpr float SwordPivotHeight = 0.9f;
// How far the player object stands above the track (its configured start position's height):
// the crowd's holder hangs that far below it (and the swords' origins their pivot height above
// it), so the swords stand on the track.
inline constexpr float PlayerStandHeight = 3.1f;

// A kinematic trigger on the crowd's layer with its model holder and element effects.
std::shared_ptr<engine::ObjectTemplate> SwordTemplate();
// "Player": the crowd, its pool, the movement, the crosshair and the books.
std::shared_ptr<engine::ObjectTemplate> PlayerTemplate();

void RegisterPlayerTemplates();

}  // namespace Assets::Player
