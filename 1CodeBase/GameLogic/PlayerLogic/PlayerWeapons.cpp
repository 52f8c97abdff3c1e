#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"

#include "engine/core/Engine.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

void PlayerWeapons::Add(SwordLogic::Weapon& weapon) {
  weapon.PlayerWeapons = this;
  Weapons.emplace_back(&weapon.Object());
  WeaponScripts.emplace_back(&weapon);
}

void PlayerWeapons::DuplicateWeapons(int count, SwordLogic::Weapon& weapon) {
  for (int i = 0; i < count; ++i) {
    engine::InstantiateOptions options;
    options.parent = weapon.Object().Parent() ? &weapon.Object().Parent()->GetTransform() : nullptr;
    options.worldPositionStays = true;
    auto& copy = engine::Instantiate(weapon.Object(), options);
    if (auto* w = copy.GetComponent<SwordLogic::Weapon>()) Add(*w);
    OnWeaponPickup.Raise();
  }
  OnSwordCountChange.Raise(this);
}

void PlayerWeapons::RemoveSword() {
  if (Weapons.size() <= 1) return;
  if (auto* last = Weapons.back().Get()) engine::Destroy(*last);
  Weapons.pop_back();
  WeaponScripts.pop_back();
  OnSwordCountChange.Raise(this);
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
