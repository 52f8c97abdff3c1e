#pragma once
#include <vector>

#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

// The crowd of swords. For now it adds plain copies beside the copied sword and removes the last
// one; the pool, formation and animations come with the crowd itself.
class PlayerWeapons : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Weapons;
  std::vector<engine::Ref<SwordLogic::Weapon>> WeaponScripts;
  bool AttackingBoss = false;

  static inline engine::StaticEvent<> OnWeaponPickup;
  static inline engine::StaticEvent<PlayerWeapons*> OnSwordCountChange;

  // Takes a sword into the crowd (one that is already in the world).
  void Add(SwordLogic::Weapon& weapon);
  void DuplicateWeapons(int count, SwordLogic::Weapon& weapon);
  // The models and stats of the upgrade come with the crowd; for now it only counts the levels.
  void UpgradeAllWeaponsByAd(int levelsToAdd) { AdUpgradeLevels += levelsToAdd; }
  int AdUpgradeLevels = 0;
  // Returns the last sword, keeping at least one.
  void RemoveSword();
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
