/*
 * Keeps the player's swords in two parallel lists, scene objects and their scripts, where one
 * index means the same sword. A level start builds the leader and has the pool prepared; later
 * swords come from the pool, and broken ones drop out of both lists. Adding or removing a sword
 * raises the count event and lays out the rows again, unless a break happens while the ranks are
 * held. At the finish the crowd either attacks the boss or narrows its rows, and the swords go
 * back to the pool when the finish panel hides.
 */
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableWeapon.h"
#include "1CodeBase/GameLogic/PlayerLogic/WeaponPool.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace _1CodeBase::GameLogic::PlayerLogic {

using EnchantmentBooksLogic::EnchantmentBook;
using EnchantmentBooksLogic::EnchantmentBooks;
using LevelLogic::LevelStages;
using Services::Log::Log;
using StaticData::EffectType;
using SwordLogic::Weapon;

void PlayerWeapons::Construct(MergeTableLogic::MergeTable* mergeTable,
                              Infrastructure::Factories::IGameFactory* gameFactory,
                              Services::StaticData::IStaticDataService* staticDataService) {
  _mergeTable = mergeTable;
  _gameFactory = gameFactory;
  _staticDataService = staticDataService;
  // Earlier subscriptions are dropped first, so that a repeated call does not handle an event
  // twice.
  _subscriptions.clear();
  _subscriptions.push_back(Tie(Weapon::OnWeaponBroken.Subscribe([this](Weapon& w) { RemoveSwordFromList(w); })));
  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { ConstructWeapons(); })));
  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { AttackingBoss = false; })));
  // Undoes the narrow rows of the last finish. The leader's place does not depend on the row
  // width, so it makes no difference whether ConstructWeapons has run already.
  _subscriptions.push_back(Tie(LevelLogic::Level::OnLevelStarted.Subscribe([this](LevelLogic::Level*) { _weaponsPerRow = 7; })));
  _subscriptions.push_back(Tie(FinishLogic::Finish::OnFinishEntered.Subscribe([this](FinishLogic::Finish* f) { OnFinishEntered(*f); })));
  _subscriptions.push_back(Tie(EnchantmentBooks::OnEnchantmentBookEquipped.Subscribe(
      [this](EnchantmentBook& book) { CheckForEnchantmentBookMultiplierUpdate(book); })));
  // A star bought for the equipped book changes its multiplier as an equip would.
  _subscriptions.push_back(Tie(EnchantmentBooks::OnEnchantmentBookUpgraded.Subscribe([this](EnchantmentBook& book) {
    if (book.IsEquipped()) CheckForEnchantmentBookMultiplierUpdate(book);
  })));
  _subscriptions.push_back(Tie(
      LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](LevelLogic::Level*) { ClearWeapons(); })));
  if (_weaponsHolder)
    engine::Tween::LocalMoveY(*_weaponsHolder, -3.25f, 0.35f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
}

// Without a table sword all levels are 0, and the crowd is still built from them.
PlayerWeapons::SlotLevels PlayerWeapons::ReadSlotLevels() const {
  if (!_mergeTable || !_mergeTable->TableWeapon) {
    Log::Error("The crowd has no merge-table sword to read its slot levels from");
    return {};
  }
  const auto& w = *_mergeTable->TableWeapon;
  return {w.BladeLevel(), w.HolderLevel(), w.HandleLevel()};
}

// Drops the references only; ClearWeapons is what hands swords back to the pool. A hold left from
// the previous run ends here, so it cannot keep gaps open in the new crowd.
void PlayerWeapons::ConstructWeapons() {
  _ranksHeld = false;
  Weapons.clear();
  WeaponScripts.clear();
  ConstructWeaponsRoutine();
}

void PlayerWeapons::ConstructWeaponsRoutine() {
  if (!_weaponPool) {
    Log::Error("The crowd has no sword pool");
    return;
  }
  SlotLevels l = ReadSlotLevels();
  engine::SceneObject* leader = _weaponPool->BuildTemplate(_gameFactory, _weaponPrefab, l.blade, l.holder, l.handle, 0);
  if (leader) {
    auto* weapon = leader->GetComponent<Weapon>();
    if (weapon)
      weapon->Construct(this, l.blade, l.holder, l.handle, _mergeTable ? _mergeTable->DamageMultiplier : 1.0f,
                        _mergeTable ? _mergeTable->HealthMultiplier : 1.0f);
    leader->GetTransform().SetParent(_weaponsHolder.Get(), true);
    leader->GetTransform().SetLocalPosition({0.0f, 0.0f, -4.0f});
    Weapons.emplace_back(leader);
    // Added even when null: skipping it would shift the scripts against the objects.
    WeaponScripts.emplace_back(weapon);
    OnSwordCountChange.Raise(*this);
    UpdateStackPositions();
    // Shown last, once its stats, parent and place are set.
    leader->SetActive(true);
  }
  _weaponPool->InitializePoolAsync(_gameFactory, this, l.blade, l.holder, l.handle, 0, _weaponPrefab,
                                   _damageMultiplier, _healthMultiplier, 1);
}

// Returns null, with the crowd unchanged, when there is no pool or it has no sword to give. A
// sword without a Weapon script still joins the crowd, but null is returned for it too.
Weapon* PlayerWeapons::AddWeapon() {
  if (!_weaponPool) return nullptr;
  engine::SceneObject* sword = _weaponPool->GetWeapon();
  if (!sword) return nullptr;
  auto* weapon = sword->GetComponent<Weapon>();
  if (weapon) {
    // The fraction is dropped: 15 x 1.25 = 18.75 becomes 18.
    weapon->Damage = engine::TruncToInt(static_cast<float>(weapon->Damage) * _damageMultiplier);
    weapon->Health = engine::TruncToInt(static_cast<float>(weapon->Health) * _healthMultiplier);
  }
  sword->GetTransform().SetParent(_weaponsHolder.Get(), true);
  Weapons.emplace_back(sword);
  WeaponScripts.emplace_back(weapon);
  OnSwordCountChange.Raise(*this);
  UpdateStackPositions();
  OnWeaponPickup.Raise();
  return weapon;
}

void PlayerWeapons::DuplicateWeapons(int32_t count, Weapon& weapon) {
  // The delays stagger the add animations, not the adding: with 0.05 three copies join at once and
  // animate after 0, 0.05 and 0.1. A count of 0 or less adds nothing.
  for (int32_t i = 0; i < count; ++i) DuplicateWeapon(weapon, _delayBetweenSwordsSpawn * static_cast<float>(i));
}

void PlayerWeapons::DuplicateWeapon(Weapon& weapon, float delay) {
  // The original may be a copy taken just before; its element is read before the next take.
  bool hasElement = weapon.ElementEffects && weapon.ElementEffects->HasActiveElement;
  // Fire only fills the variable; it is not used unless hasElement is true.
  Gates::ElementType element = hasElement ? weapon.ElementEffects->ActiveElement : Gates::ElementType::Fire;
  Weapon* copy = AddWeapon();
  if (!copy) return;
  if (hasElement && copy->ElementEffects) copy->ElementEffects->ActivateEffect(element, false);
  copy->PlayAddAnimation(delay);
}

// Takes the sword at the back of the list and never the last one left. Both lists are shortened
// before the event, so listeners read the new count.
void PlayerWeapons::RemoveSword() {
  if (Weapons.size() <= 1) return;
  engine::Ref<engine::SceneObject> sword = Weapons.back();
  Weapons.pop_back();
  WeaponScripts.pop_back();
  OnSwordCountChange.Raise(*this);
  UpdateStackPositions();
  if (sword && _weaponPool) _weaponPool->ReturnWeapon(*sword);
}

// Called for a broken sword, found by the identity of its script. Unlike RemoveSword, it can empty
// the crowd and does not return the sword to the pool.
void PlayerWeapons::RemoveSwordFromList(Weapon& weapon) {
  auto it = std::find_if(WeaponScripts.begin(), WeaponScripts.end(), [&](const auto& w) { return w.Get() == &weapon; });
  // Swords of another crowd, or one already dropped, change nothing.
  if (it == WeaponScripts.end()) return;
  // Taken before the erase, which invalidates the iterator; the same index then removes the object
  // from the other list.
  auto index = it - WeaponScripts.begin();
  WeaponScripts.erase(it);
  Weapons.erase(Weapons.begin() + index);
  OnSwordCountChange.Raise(*this);
  // While the ranks are held the gap stays, and OnFixedStep closes it later.
  if (!_ranksHeld) UpdateStackPositions();
}

void PlayerWeapons::HoldRanksUntilPast(float worldZ) {
  // A running hold can only be extended: held to 50, a call with 40 keeps 50 and one with 60 gives
  // 60. A new hold ignores the value left by an earlier one.
  _holdRanksUntilZ = _ranksHeld ? std::max(_holdRanksUntilZ, worldZ) : worldZ;
  _ranksHeld = true;
}

void PlayerWeapons::OnFixedStep() {
  if (!_ranksHeld) return;
  // The rearmost sword's front edge past the far edge: nobody can be moved into it any more.
  constexpr float kSwordHalfDepth = 0.25f;
  float rear = std::numeric_limits<float>::infinity();
  for (const auto& ref : Weapons)
    if (auto* sword = ref.Get()) rear = std::min(rear, sword->GetTransform().Position().z);
  // For a hold to 100, a rear sword at 100.2 still waits (99.95) and one at 100.3 ends it
  // (100.05). With no live sword, rear stays infinite and the hold ends at once.
  if (rear != std::numeric_limits<float>::infinity() && rear - kSwordHalfDepth <= _holdRanksUntilZ) return;
  _ranksHeld = false;
  UpdateStackPositions();
}

// Centres the front row and fills each further row from the same left edge. With 10 swords, 7 to a
// row, index 0 is at x -2.7, index 6 at 2.7, and index 8 at x -1.8 in the second row, z -8. Three
// swords stand at -0.9, 0 and 0.9. Since x depends on the number of swords, a change in the count
// can move the whole crowd.
glm::vec3 PlayerWeapons::PositionInStack(int32_t index) const {
  // At least 1, since the index is divided by it.
  const int32_t p = std::max(_weaponsPerRow, 1);
  const int32_t n = static_cast<int32_t>(Weapons.size());
  float x = 0.9f * static_cast<float>(index % p) - 0.45f * static_cast<float>(std::min(n, p) - 1);
  float z = -6.5f - 1.5f * static_cast<float>(index / p);
  return {x, 0.0f, z};
}

void PlayerWeapons::UpdateStackPositions() {
  for (std::size_t i = 0; i < Weapons.size(); ++i)
    if (auto* sword = Weapons[i].Get()) sword->GetTransform().SetLocalPosition(PositionInStack(static_cast<int32_t>(i)));
}

void PlayerWeapons::CheckForEnchantmentBookMultiplierUpdate(EnchantmentBook& enchantmentBook) {
  // Both are reset first because one book counts at a time: a Health book after a Damage book puts
  // damage back to 1. An Income book leaves both at 1. Swords already in the crowd keep their
  // stats.
  _damageMultiplier = 1.0f;
  _healthMultiplier = 1.0f;
  switch (enchantmentBook.EffectType()) {
    case EffectType::Income: break;
    case EffectType::Damage: _damageMultiplier = enchantmentBook.EffectMultiplier(); break;
    case EffectType::Health: _healthMultiplier = enchantmentBook.EffectMultiplier(); break;
    default: throw std::out_of_range("enchantment book effect type");
  }
}

void PlayerWeapons::OnFinishEntered(FinishLogic::Finish& finish) {
  if (finish.IsBossLevel) {
    AttackBoss(finish);
    return;
  }
  _weaponsPerRow = 2;
  UpdateStackPositions();
}

void PlayerWeapons::AttackBoss(FinishLogic::Finish& finish) {
  // Stays set until the next level starts.
  AttackingBoss = true;
  for (auto& sword : Weapons)
    if (sword)
      if (auto* weapon = sword->GetComponent<Weapon>()) weapon->PreSpreadAnimation(finish, 0.5f, finish.Boss.Get());
}

// Gives every sword the same damage and health, an equal share of the finish's total, replacing
// even higher values. It applies from run 12 of the one-handed swords and run 27 of the one-handed
// axes, and only to crowds of 10 or more, which also rules out a division by zero.
void PlayerWeapons::RecalculateDamage(FinishLogic::Finish& finish) {
  auto* levelManager = _gameFactory ? _gameFactory->LevelManager() : nullptr;
  if (!levelManager) return;
  const LevelStages stage = levelManager->CurrentStage();
  const int32_t r = levelManager->CurrentStageRunsCompleted();
  const bool swords = stage == LevelStages::OneHandedSwords;
  const bool axes = stage == LevelStages::OneHandedAxes;
  if (!((swords && r >= 12) || (axes && r >= 27))) return;
  if (Weapons.size() < 10) return;

  // Short configurations and missing shields add what they have.
  int64_t s = 0;
  if (const auto* config = _staticDataService ? _staticDataService->FinishConfig() : nullptr) {
    std::size_t rows = std::min<std::size_t>(config->RowsHealth.size(), 10);
    for (std::size_t i = 0; i < rows; ++i) s += config->RowsHealth[i];
  }
  int64_t h[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3 && i < finish.Shields.size(); ++i)
    if (finish.Shields[i]) h[i] = finish.Shields[i]->Health();

  int64_t t = s + h[0] + h[1] + h[2];
  // The first two runs leave out part of the shields. With rows of 1000 and three shields of 300,
  // run 12 counts 1000 + 300 + 100 = 1400, run 13 counts 1700, and later runs the full 1900.
  if ((swords && r == 12) || (axes && r == 27)) t = s + h[0] + h[1] / 3;
  else if ((swords && r == 13) || (axes && r == 28)) t = s + h[0] + h[1] + h[2] / 3;

  // Rounded up so that the shares together cover the total: 1900 over 40 swords is 47.5, so each
  // gets 48, or 1920 in all.
  const int32_t v = engine::CeilToInt(static_cast<float>(t) / static_cast<float>(Weapons.size()));
  for (auto& weapon : WeaponScripts)
    if (weapon) {
      weapon->Damage = v;
      weapon->Health = v;
    }
}

void PlayerWeapons::UpgradeAllWeaponsByAd(int32_t levelsToAdd) {
  SlotLevels l = ReadSlotLevels();
  // The pool gets the same added levels as the swords in the crowd, so that swords taken later
  // match them.
  if (_weaponPool)
    _weaponPool->InitializePoolAsync(_gameFactory, this, l.blade, l.holder, l.handle, levelsToAdd, _weaponPrefab,
                                     _damageMultiplier, _healthMultiplier, 1);
  // The model only: the stats come back from the unchanged slot levels.
  for (auto& weapon : WeaponScripts)
    if (weapon) weapon->UpgradeLevels(l.blade, l.holder, l.handle, levelsToAdd);
  UpdateStackPositions();
}

// Returns the swords before the lists forget them. Unlike the other removals, it raises no count
// event.
void PlayerWeapons::ClearWeapons() {
  for (auto& sword : Weapons)
    if (sword && _weaponPool) _weaponPool->ReturnWeapon(*sword);
  Weapons.clear();
  WeaponScripts.clear();
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
