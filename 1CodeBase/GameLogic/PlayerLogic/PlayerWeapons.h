#pragma once
// The crowd of swords the player steers: the leader built from the merge table's sword, copies
// from the pool, the row formation behind the player, the book multipliers, the finish.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace _1CodeBase::GameLogic::SwordLogic {
class Weapon;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
}
namespace _1CodeBase::GameLogic::FinishLogic {
class Finish;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
}
namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace _1CodeBase::GameLogic::PlayerLogic {

class WeaponPool;

class PlayerWeapons : public engine::Component {
 public:
  // Same length and order as WeaponScripts; entries may be empty references, so check before use.
  std::vector<engine::Ref<engine::SceneObject>> Weapons;
  std::vector<engine::Ref<SwordLogic::Weapon>> WeaponScripts;
  // Set when a boss finish is entered and cleared by the next level start.
  bool AttackingBoss = false;

  // Editor data.
  engine::Ref<WeaponPool> _weaponPool;
  std::shared_ptr<engine::ObjectTemplate> _weaponPrefab;
  engine::Ref<engine::Transform> _weaponsHolder;
  int32_t _weaponsPerRow = 7;
  // Seconds added to the animation delay for each further copy in DuplicateWeapons.
  float _delayBetweenSwordsSpawn = 0.05f;

  inline static engine::StaticEvent<PlayerWeapons> OnWeaponPickup;
  inline static engine::StaticEvent<PlayerWeapons, PlayerWeapons&> OnSwordCountChange;

  void Construct(MergeTableLogic::MergeTable* mergeTable, Infrastructure::Factories::IGameFactory* gameFactory,
                 Services::StaticData::IStaticDataService* staticDataService);
  void ConstructWeapons();
  SwordLogic::Weapon* AddWeapon();
  void DuplicateWeapons(int32_t count, SwordLogic::Weapon& weapon);
  void DuplicateWeapon(SwordLogic::Weapon& weapon, float delay);
  void RemoveSword();
  void RemoveSwordFromList(SwordLogic::Weapon& weapon);
  void UpdateStackPositions();
  glm::vec3 PositionInStack(int32_t index) const;
  // Something that breaks the swords it touches reaches to world z: swords broken meanwhile leave
  // their places empty until the whole crowd has run past it, so that closing the ranks moves no
  // sword into it.
  void HoldRanksUntilPast(float worldZ);
  bool RanksHeld() const { return _ranksHeld; }
  void CheckForEnchantmentBookMultiplierUpdate(EnchantmentBooksLogic::EnchantmentBook& enchantmentBook);
  void OnFinishEntered(FinishLogic::Finish& finish);
  void AttackBoss(FinishLogic::Finish& finish);
  void RecalculateDamage(FinishLogic::Finish& finish);
  void UpgradeAllWeaponsByAd(int32_t levelsToAdd);
  void ClearWeapons();

  float DamageMultiplier() const { return _damageMultiplier; }
  float HealthMultiplier() const { return _healthMultiplier; }

 private:
  struct SlotLevels {
    int32_t blade = 0, holder = 0, handle = 0;
  };
  SlotLevels ReadSlotLevels() const;
  void ConstructWeaponsRoutine();
  void OnFixedStep() override;

  MergeTableLogic::MergeTable* _mergeTable = nullptr;
  Infrastructure::Factories::IGameFactory* _gameFactory = nullptr;
  Services::StaticData::IStaticDataService* _staticDataService = nullptr;
  float _damageMultiplier = 1.0f;
  float _healthMultiplier = 1.0f;
  bool _ranksHeld = false;
  float _holdRanksUntilZ = 0.0f;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace _1CodeBase::GameLogic::PlayerLogic
