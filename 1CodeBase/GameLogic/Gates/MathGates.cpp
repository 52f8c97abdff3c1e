/*
 * Turns the touch of one sword into a change of the whole crowd's size. ApplyEffect does the
 * shared part, then calls the gate's own Act, which asks PlayerWeapons to duplicate or remove
 * swords.
 */
#include "1CodeBase/GameLogic/Gates/MathGates.h"

#include <algorithm>
#include <limits>

#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::GameLogic::Gates {
namespace {
int32_t Count(const PlayerLogic::PlayerWeapons& crowd) { return static_cast<int32_t>(crowd.Weapons.size()); }
}  // namespace

void OperationGateBase::OnWake() { _as = Object().GetComponent<engine::AudioSource>(); }

void OperationGateBase::ApplyEffect(SwordLogic::Weapon* weapon) {
  if (!weapon || !weapon->IsAlive()) return;
  _onEntered.Raise(this);
  if (_hasTriggered) return;
  // The gate is spent from here on, even if the sword turns out to have no crowd.
  _hasTriggered = true;
  if (_as && _gateSound) _as->PlayOneShot(_gateSound);
  if (auto* crowd = weapon->PlayerWeapons.Get()) Act(*crowd, *weapon);
}

void AddGate::Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) {
  crowd.DuplicateWeapons(_modifier, weapon);
}

void SubtractGate::Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon&) {
  // One sword is left over: a crowd of 5 with a modifier of 10 loses min(4, 10) = 4. A negative
  // modifier removes none.
  const int32_t times = std::min(Count(crowd) - 1, _modifier);
  for (int32_t i = 0; i < times; ++i) crowd.RemoveSword();
}

void MultiplyGate::Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon& weapon) {
  const int64_t n = Count(crowd);
  // This is the number of extra swords, not the new total: 4 swords with a modifier of 3 need 4 *
  // 2 = 8 more. A modifier of 1 or less gives 0.
  const int64_t k = n * std::max<int64_t>(0, static_cast<int64_t>(_modifier) - 1);
  crowd.DuplicateWeapons(static_cast<int>(std::min<int64_t>(k, std::numeric_limits<int32_t>::max())), weapon);
}

void DivideGate::Act(PlayerLogic::PlayerWeapons& crowd, SwordLogic::Weapon&) {
  const int32_t n = Count(crowd);
  // With 10 swords and a modifier of 3, keep is 3 and 7 are removed. A modifier of 0 or below
  // gives a keep of 0 or less, which the next line raises to one sword.
  const int32_t keep = _modifier == 0 ? 0 : _modifier == -1 ? -n : n / _modifier;
  const int32_t times = n - std::max(1, keep);
  for (int32_t i = 0; i < times; ++i) crowd.RemoveSword();
}

}  // namespace _1CodeBase::GameLogic::Gates
