/*
 * Wires up the player's components, ends the run when the crowd is gone, and drives the boss
 * volley. At a boss finish AttackBoss records the weapons and enables the crosshair; its report
 * starts AttackBossSequence, which throws the swords one by one and hands over to
 * FinishBossAttack. At an ordinary finish only the crowd's damage is recalculated.
 */
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::GameLogic::PlayerLogic {

using Services::Log::Log;
using SwordLogic::Weapon;
using SwordLogic::WeaponState;

void Player::Construct(Services::SaveLoad::ISaveLoadService* saveLoadService,
                       Services::StaticData::IStaticDataService* staticDataService,
                       Infrastructure::Factories::IGameFactory* gameFactory, MergeTableLogic::MergeTable* mergeTable,
                       Wallet* wallet) {
  _as = GetComponent<engine::AudioSource>();
  FinishCrosshair = GetComponent<PlayerLogic::FinishCrosshair>();
  // Dropping the old subscriptions first keeps a repeated Construct from handling each event
  // twice.
  _subscriptions.clear();
  // Before the crowd's own, so this handler runs first.
  _subscriptions.push_back(Tie(FinishLogic::Finish::OnFinishEntered.Subscribe([this](FinishLogic::Finish* f) { OnFinishEntered(*f); })));
  _subscriptions.push_back(Tie(PlayerWeapons::OnSwordCountChange.Subscribe([this](PlayerLogic::PlayerWeapons& w) {
    // The event is shared by all PlayerWeapons objects, so changes in any crowd but this player's
    // own are ignored.
    if (&w == PlayerWeapons.Get()) CheckDeathCondition(w);
  })));
  if (FinishCrosshair)
    _subscriptions.push_back(Tie(FinishCrosshair->OnBossAimed.Subscribe([this](engine::SceneObject& c) { OnBossAimed(c); })));
  if (PlayerWeapons) PlayerWeapons->Construct(mergeTable, gameFactory, staticDataService);
  if (EnchantmentBooks && saveLoadService && staticDataService && wallet)
    EnchantmentBooks->Construct(*saveLoadService, *staticDataService, *wallet);
  Log::Info("Player constructed");
}

void Player::OnFinishEntered(FinishLogic::Finish& finish) {
  if (finish.IsBossLevel) AttackBoss(finish);
  else if (PlayerWeapons) PlayerWeapons->RecalculateDamage(finish);
}

void Player::AttackBoss(FinishLogic::Finish& finish) {
  _currentBoss = finish.Boss;
  _bossSwords.clear();
  // Missing swords are kept as empty entries, so they still count in the volley's timing.
  if (PlayerWeapons)
    for (auto& sword : PlayerWeapons->Weapons) _bossSwords.emplace_back(sword ? sword->GetComponent<Weapon>() : nullptr);
  if (!_currentBoss) {
    // Nothing to aim at: the run ends as if the volley had been thrown.
    Log::Error("A boss finish without a boss");
    StartRoutine(FinishBossAttack());
    return;
  }
  if (FinishCrosshair) FinishCrosshair->EnableTargeting(_currentBoss.Get());
}

void Player::OnBossAimed(engine::SceneObject& crosshair) { StartRoutine(AttackBossSequence(&crosshair)); }

// The crosshair is held as a Ref and tested before each throw, because it may be gone after one of
// the waits.
engine::Routine Player::AttackBossSequence(engine::Ref<engine::SceneObject> crosshair) {
  co_await engine::WaitForSeconds{0.2f};
  const float n = static_cast<float>(_bossSwords.size());
  // Caps the pauses of the whole volley at about 10 seconds. 40 swords come to exactly 10 and keep
  // 0.25 each; 80 would need 20, so each waits 0.125. An empty list takes the 0.25 branch and
  // never divides by 0.
  float delayPerSword = n * 0.25f > 10.0f ? 10.0f / n : 0.25f;
  engine::Subscription bossDeath;
  // Once the boss dies, the remaining swords follow with no delay. The callback writes to a local
  // of this routine, so the subscription must be reset before the routine ends.
  if (_currentBoss) bossDeath = _currentBoss->OnBossDeath.Subscribe([&delayPerSword] { delayPerSword = 0.0f; });
  // A copy: a later boss finish may replace the list while this runs.
  std::vector<engine::Ref<Weapon>> swords = _bossSwords;
  for (auto& sword : swords) {
    if (!sword) {
      co_await engine::WaitForSeconds{delayPerSword};
      continue;
    }
    // A sword already on its way is passed over without a pause.
    if (sword->State == WeaponState::AttackingBoss) continue;
    if (crosshair) sword->FlyTowardsBoss(*crosshair);
    co_await engine::WaitForSeconds{delayPerSword};
  }
  bossDeath.Reset();
  StartRoutine(FinishBossAttack());
}

// Leaves a second after the last throw before the attack is declared over. Targeting stays on
// until then, and since _bossAimed is cleared only by DisableTargeting, further touches cannot
// start a second volley meanwhile.
engine::Routine Player::FinishBossAttack() {
  co_await engine::WaitForSeconds{1.0f};
  OnBossAttackFinish.Raise();
  if (FinishCrosshair) FinishCrosshair->DisableTargeting();
}

void Player::CheckDeathCondition(PlayerLogic::PlayerWeapons& playerWeapons) {
  // An empty crowd is no death while the boss is under attack.
  if (!playerWeapons.AttackingBoss && playerWeapons.Weapons.empty()) OnDeath();
}

void Player::OnDeath() {
  if (_as && _deathSound) _as->PlayOneShot(_deathSound);
  OnPlayerDeath.Raise();
}

}  // namespace _1CodeBase::GameLogic::PlayerLogic
