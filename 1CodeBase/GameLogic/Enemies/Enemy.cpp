/*
 * Takes an enemy from its configured health through hits to its death and removal. ReceiveHit
 * raises the events, EnemyAnimation turns them into animator triggers, and the end of the death
 * animation leads back to OnDeathAnimFinish, which destroys the object. Missing parts are logged
 * and the enemy stays in the scene.
 */
#include "1CodeBase/GameLogic/Enemies/Enemy.h"

#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/StaticData/IStaticDataService.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"

#include <fmt/format.h>

#include <exception>

namespace _1CodeBase::GameLogic::Enemies {

using Services::Log::Log;

namespace {
// The bool exists so that its initialiser performs the registration at static initialisation;
// OnWake mentions it to count as a use.
const bool kDeathAnimEvent = engine::RegisterAnimationEvent<Enemy>("OnDeathAnimFinish", &Enemy::OnDeathAnimFinish);
}

void Enemy::OnWake() {
  (void)kDeathAnimEvent;
  _incomeUI = GetComponent<IncomeUI>();
  _as = GetComponent<engine::AudioSource>();
  if (!_as) Log::Error(fmt::format("Enemy {} has no audio source", Object().Name()));
  // The enemy is not injected: it reads the configuration from the application-wide container.
  try {
    // If this throws, the pointer stays null and OnFirstFrame takes its path without a
    // configuration.
    _staticDataService = &engine::di::ProjectContext::Get().Resolve<Services::StaticData::IStaticDataService>();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Enemy {} finds no configuration service: {}", Object().Name(), e.what()));
  }
}

void Enemy::OnFirstFrame() {
  const auto* config = _staticDataService ? _staticDataService->ForEnemy(Level) : nullptr;
  if (!config) {
    // Without a configuration the enemy has no health: swords pass it by.
    Log::Error(fmt::format("No enemy configuration for level {}", Level));
    _health = 0;
    return;
  }
  _health = config->Health;
}

// With 10 health, a hit of 4 leaves 6 and raises OnEnemyHit; a further 8 leaves -2 and kills. The
// sound plays for both.
void Enemy::ReceiveHit(int32_t damage) {
  if (_dead) return;
  _health -= damage;
  PlaySound();
  if (_health > 0) {
    OnEnemyHit.Raise();
    return;
  }
  // Set before the events, so a further hit, even one from inside a listener, cannot pay the
  // reward twice.
  _dead = true;
  if (_levelCanvas) _levelCanvas->SetActive(false);
  // The popup is null when the object has no IncomeUI, so listeners must check it.
  OnEnemyDeathLevel.Raise(_incomeUI.Get(), Level);
  OnEnemyDeath.Raise();
}

void Enemy::OnDeathAnimFinish() { engine::Destroy(Object(), 1.0f); }

void Enemy::PlaySound() {
  if (_as && _as->Clip()) _as->PlayOneShot(_as->Clip());
}

// Both components are looked up on the same object. The trigger names must match the parameters of
// its animator.
void EnemyAnimation::OnWake() {
  auto* enemy = GetComponent<Enemy>();
  auto* animator = GetComponent<engine::Animator>();
  if (!enemy || !animator) {
    Log::Error(fmt::format("Enemy animation of {} needs an enemy and an animator on its object", Object().Name()));
    return;
  }
  _hit = enemy->OnEnemyHit.Subscribe([animator] { animator->SetTrigger("Hit"); });
  _death = enemy->OnEnemyDeath.Subscribe([animator] { animator->SetTrigger("Dead"); });
}

}  // namespace _1CodeBase::GameLogic::Enemies
