/*
 * Runs a sword from its construction to its destruction. Slot levels become damage, health and a
 * visible model; trigger contacts then spend that health on targets, and at zero the sword breaks,
 * falls and is destroyed after a delay. At the finish PreSpreadAnimation stores the boss and
 * FlyTowardsBoss launches the sword, which ends either in a trigger hit on a boss part or in the
 * flight's completion callback. State and _hitBoss decide which of these paths may still act, so
 * both are set before any outside code is called.
 */
#include "1CodeBase/GameLogic/SwordLogic/Weapon.h"

#include "1CodeBase/GameLogic/Collectables/ICollectable.h"
#include "1CodeBase/GameLogic/Enemies/Enemy.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"
#include "1CodeBase/GameLogic/FinishLogic/VoxelDestructiblePart.h"
#include "1CodeBase/GameLogic/Gates/IGate.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/Services/Log/Log.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace _1CodeBase::GameLogic::SwordLogic {

using engine::Ease;
using engine::Tween;
using Services::Log::Log;

namespace {

constexpr float kAimRayLength = 200.0f;
constexpr float kMissDistance = 100.0f;

// The aim passes through the crowd and through parts already knocked off the boss.
uint32_t AimMask() {
  return engine::Physics::kDefaultRaycastLayers & ~engine::Layers::GetMask({"Crowd", "DestroyedBossPart"});
}

}  // namespace

void Weapon::Construct(PlayerLogic::PlayerWeapons* playerWeapons, int32_t bladeIndex, int32_t holderIndex,
                       int32_t handleIndex, float damageMultiplier, float healthMultiplier) {
  PlayerWeapons = playerWeapons;
  UpdateSword(0, 0, 0, 0);
  // Both multipliers must be stored before CalculateStats reads them.
  _damageMultiplier = damageMultiplier;
  _healthMultiplier = healthMultiplier;
  CalculateStats(bladeIndex, holderIndex, handleIndex);
}

void Weapon::CalculateStats(int32_t bladeLevel, int32_t holderLevel, int32_t handleLevel) {
  // The sums are 64-bit so that large levels cannot overflow, and the 1 keeps a sword with all
  // levels zero from having a zero sum. Blade 2 at 3 each and holder 1 at 2 give 6 + 2 + 1 = 9,
  // which a multiplier of 2 turns into 18.
  int64_t damageSum = int64_t{bladeLevel} * _damagePerBlade + int64_t{holderLevel} * _damagePerHolder + 1;
  int64_t healthSum = int64_t{holderLevel} * _healthPerHolder + int64_t{handleLevel} * _healthPerHandle + 1;
  Damage = engine::RoundToInt(_damageMultiplier * static_cast<float>(damageSum));
  Health = engine::RoundToInt(_healthMultiplier * static_cast<float>(healthSum));
  // This snapshot is what RestoreConstructedState puts back. UpgradeLevels also comes through
  // here, so it follows the latest levels.
  _constructedDamage = Damage;
  _constructedHealth = Health;
}

int32_t Weapon::GetBlockPower(int32_t index) {
  if (index <= 0) return 0;
  if (index == 1) return 1;
  // Each level doubles the last: 1, 2, 3, 4 give 1, 2, 4, 8. From level 32 on the shift would
  // leave the positive int32 range, so the result stays at the maximum.
  return index - 1 >= 31 ? std::numeric_limits<int32_t>::max() : int32_t{1} << (index - 1);
}

void Weapon::UpdateSword(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex, int32_t levelToAdd) {
  for (auto& model : Weapons)
    if (model) model->SetActive(false);
  if (Weapons.empty()) return;
  // A nonzero levelToAdd picks the model directly and the slot levels are ignored; a value outside
  // the list leaves every model hidden.
  if (levelToAdd != 0) {
    if (levelToAdd > 0 && levelToAdd < static_cast<int32_t>(Weapons.size()) && Weapons[levelToAdd])
      Weapons[levelToAdd]->SetActive(true);
    return;
  }
  // Levels 3, 2 and 1 give 4 + 2 + 1 = 7. The sum is 64-bit because several capped powers would
  // overflow int32, and anything past the end shows the last model.
  int64_t index = int64_t{GetBlockPower(bladeIndex)} + GetBlockPower(holderIndex) + GetBlockPower(handleIndex);
  index = std::min<int64_t>(index, static_cast<int64_t>(Weapons.size()) - 1);
  if (Weapons[index]) Weapons[index]->SetActive(true);
}

void Weapon::UpgradeLevels(int32_t bladeLevel, int32_t holderLevel, int32_t handleLevel, int32_t levelsToAdd) {
  UpdateSword(bladeLevel, holderLevel, handleLevel, levelsToAdd);
  CalculateStats(bladeLevel, holderLevel, handleLevel);
  PlayUpgradeEffect();
}

void Weapon::OnWake() {
  InitialScale = GetTransform().LocalScale();
  _as = GetComponent<engine::AudioSource>();
  _originalRotation = GetTransform().Rotation();
  _mainCamera = engine::Camera::Main();
  // A sword sent at the boss before it woke keeps its flying state.
  if (State != WeaponState::AttackingBoss) State = WeaponState::Idle;
}

void Weapon::OnDisabled() { Tween::Kill(GetTransform()); }

void Weapon::OnTriggerBegin(engine::Collider& other) {
  // Any of the calls below may destroy this sword, as Attack on a boss part does, so the token is
  // held locally and tested before the sword is used again.
  auto alive = Token();
  engine::SceneObject& o = other.Object();
  if (auto* part = o.GetComponent<FinishLogic::VoxelDestructiblePart>()) Attack(*part);
  if (!alive->alive) return;
  if (auto* damageable = o.GetComponent<Enemies::IDamageable>()) Attack(damageable);
  if (!alive->alive) return;
  if (auto* collectable = o.GetComponent<Collectables::ICollectable>(); collectable && !collectable->IsCollected())
    collectable->OnCollected();
  if (!alive->alive) return;
  if (auto* gate = o.GetComponent<Gates::IGate>()) gate->ApplyEffect(this);
}

void Weapon::OnTriggerStay(engine::Collider& other) {
  auto alive = Token();
  engine::SceneObject& o = other.Object();
  // Contact can be reported repeatedly while the colliders overlap; Attack ignores a target it
  // struck last, so one overlap does not drain it again and again.
  if (auto* prism = o.GetComponent<FinishLogic::FinishPrism>()) Attack(prism);
  if (!alive->alive) return;
  if (auto* shield = o.GetComponent<FinishLogic::FinishShield>()) Attack(shield);
  if (!alive->alive) return;
  if (auto* collectable = o.GetComponent<Collectables::ICollectable>(); collectable && !collectable->IsCollected())
    collectable->OnCollected();
}

void Weapon::Attack(Enemies::IDamageable* damageable) {
  if (State != WeaponState::Idle || (damageable && _lastAttackedEnemy.Get() == damageable)) return;
  State = WeaponState::Attacking;
  // A null or dead target returns before it is remembered, so it does not replace the last one
  // struck.
  if (!damageable || damageable->Health() <= 0) {
    State = WeaponState::Idle;
    return;
  }
  _lastAttackedEnemy = damageable;

  // A strike is never below 1: no damage (or a negative one that would heal) still strikes once.
  const int64_t d = std::max(Damage, 1);
  const int64_t h = Health;
  int64_t amount = d;
  if (dynamic_cast<Enemies::Enemy*>(damageable)) {
    // An enemy weaker in health than the blow would cost the sword everything, so the blow is cut
    // to leave 1 health: damage 10 with health 4 strikes for 3. At health 1 the strike is still 1
    // and the sword breaks.
    if (d >= h) amount = std::max<int64_t>(h - 1, 1);
  } else if (d < h) {
    // Against other targets the blows are rolled into one, the smallest multiple of the damage
    // that uses up the sword: damage 3 with health 10 gives 3 * 4 = 12.
    amount = d * engine::CeilToInt(static_cast<float>(h) / static_cast<float>(d));
  }
  // The target's health caps the strike, so 12 against a target with 5 becomes 5 and the sword
  // keeps 5 of its 10. That health is at least 1 here, as clamp needs its upper bound not to fall
  // below the lower.
  const int32_t damage = static_cast<int32_t>(std::clamp<int64_t>(amount, 1, damageable->Health()));
  damageable->ReceiveHit(damage);

  // The sword pays exactly what it deals.
  Health -= damage;
  if (Health <= 0) EnterBrokenState();
  else if (State != WeaponState::AttackingBoss) State = WeaponState::Idle;
  OnWeaponHit.Raise();
}

void Weapon::Attack(FinishLogic::VoxelDestructiblePart& destructiblePart) {
  if (_hitBoss) return;
  // Set before anything else so that touching several parts counts as one strike, and so that the
  // flight's callback does nothing afterwards.
  _hitBoss = true;
  SpawnBossHitEffect();
  Tween::Kill(GetTransform());
  auto alive = Token();
  destructiblePart.OnHit(Damage);
  if (!alive->alive) return;
  Health = 0;
  // For a flying sword this returns at once, so there is no broken event and no fall; the
  // destruction below ends it.
  EnterBrokenState();
  OnWeaponHit.Raise();
  if (!alive->alive) return;
  if (ElementEffects) engine::DestroyNow(ElementEffects->Object());
  engine::DestroyNow(Object());
}

void Weapon::SpawnBossHitEffect() {
  if (!_boss) {
    Log::Error("A sword reached the boss without a boss to strike");
    return;
  }
  if (!_boss->IsAlive || !_bossHitEffect) return;
  engine::Transform& t = GetTransform();
  engine::SceneObject& effect = engine::Instantiate(*_bossHitEffect, t.Position(), t.Rotation());
  engine::Destroy(effect, 3.0f);
}

void Weapon::ReceiveHit(int32_t damage) {
  if (State == WeaponState::Broken) return;
  Health -= damage;
  if (Health <= 0) EnterBrokenState();
  else if (State != WeaponState::AttackingBoss) State = WeaponState::Idle;
}

void Weapon::EnterBrokenState() {
  // A flying sword never breaks this way, and a broken one breaks once.
  if (State == WeaponState::AttackingBoss || State == WeaponState::Broken) return;
  // Set ahead of the event, so a listener that calls back into ReceiveHit is turned away.
  State = WeaponState::Broken;
  auto alive = Token();
  OnWeaponBroken.Raise(*this);
  if (!alive->alive) return;
  if (_as && _brokenSound) _as->PlayOneShot(_brokenSound);

  engine::Transform& t = GetTransform();
  Tween::Kill(t);
  // Without a parent, local coordinates are world coordinates, so the fall is no longer carried
  // along by the crowd.
  t.SetParent(nullptr, true);
  glm::vec3 p = t.LocalPosition();
  Tween::LocalMove(t, {p.x + 0.65f, p.y - 0.9f, p.z}, 0.5f).SetEase(Ease::OutBounce);
  Tween::LocalRotate(t, {0.0f, 0.0f, -90.0f}, 0.5f).SetEase(Ease::OutBounce).OnComplete([this] {
    DestroyWithDelay(1.0f);
  });
}

void Weapon::EnterIdleState() {
  if (State != WeaponState::AttackingBoss) State = WeaponState::Idle;
}

void Weapon::PreSpreadAnimation(FinishLogic::Finish& finish, float duration, FinishLogic::Boss* boss) {
  _boss = boss;
  engine::Transform& t = GetTransform();
  Tween::Kill(t);
  // Detaching first lets the finish's world z serve directly as a local target.
  t.SetParent(nullptr, true);
  Tween::LocalMoveZ(t, finish.GetTransform().Position().z, 0.5f);
  float x = engine::Random::Range(-5.0f, 5.0f);
  float dy = engine::Random::Range(-1.0f, 1.5f);
  Tween::LocalMoveX(t, x, duration);
  float delay = engine::Random::Range(0.0f, 0.3f);
  Tween::LocalMoveY(t, t.LocalPosition().y + dy, duration)
      .SetDelay(delay)
      .SetEase(Ease::InOutSine)
      .OnStart([this] {
        engine::Transform& tr = GetTransform();
        glm::vec3 e = tr.LocalEulerAngles();
        Tween::LocalRotate(tr, {80.0f, e.y, e.z}, 0.7f).SetEase(Ease::InOutSine);
      });
}

void Weapon::FlyTowardsBoss(engine::SceneObject& crosshair) {
  // From here on EnterBrokenState is ignored, so hits cannot break the sword in flight.
  State = WeaponState::AttackingBoss;
  engine::Transform& t = GetTransform();
  Tween::Kill(t);

  engine::Camera* camera = _mainCamera ? _mainCamera.Get() : engine::Camera::Main();
  glm::vec3 origin = camera ? camera->GetTransform().Position() : t.Position();
  glm::vec3 toCrosshair = crosshair.GetTransform().Position() - origin;
  float distance = glm::length(toCrosshair);
  glm::vec3 direction = distance > 1e-5f ? toCrosshair / distance : glm::vec3(0.0f);
  // The point 100 units along the aim stands unless the ray's first hit carries the Boss tag.
  glm::vec3 target = origin + direction * kMissDistance;
  if (auto hit = engine::Physics::CastRay(origin, direction, kAimRayLength, AimMask(), false);
      hit && hit->collider->Object().CompareTag("Boss"))
    target = hit->point;

  glm::vec3 offset = target - t.Position();
  float length = glm::length(offset);
  glm::vec3 d = length > 1e-5f ? offset / length : glm::vec3(0.0f);
  // The sword first draws back 3 units, then strikes: from z 0 towards z 40 it goes to -3 and then
  // to 40.
  engine::Tween::NewSequence()
      .Append(Tween::Move(t, t.Position() - 3.0f * d, 0.1f).SetEase(Ease::OutSine))
      .Append(Tween::Move(t, target, 0.4f).SetEase(Ease::InOutSine))
      .OnComplete([this] {
        // A trigger hit has already dealt with the sword; otherwise it is destroyed here, as the
        // last step because this object is gone afterwards.
        if (_hitBoss) return;
        SpawnBossHitEffect();
        Health = 0;
        EnterBrokenState();
        engine::DestroyNow(Object());
      });
}

void Weapon::PlayAddAnimation(float delay) {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(glm::vec3(0.0f));
  // The sound is tied to the tween's start so that it waits out the same delay as the growth from
  // zero scale.
  Tween::Scale(t, InitialScale, 0.3f).SetEase(Ease::OutBack).SetDelay(delay).OnStart([this] { PlaySFX(_pickupSound); });
}

void Weapon::PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip) {
  if (!_as || !audioClip) return;
  _as->SetPitch(engine::Random::Range(0.9f, 1.1f));
  _as->PlayOneShot(audioClip);
}

void Weapon::PlayUpgradeEffect() {
  if (!IsAlive()) return;
  engine::Transform& t = GetTransform();
  Tween::Rotate(t, {0.0f, 360.0f, 0.0f}, 0.3f, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::InOutSine)
      .OnComplete([this] { GetTransform().SetRotation(_originalRotation); });
}

void Weapon::DestroyWithDelay(float delay) { StartRoutine(DestroyAfter(delay)); }

engine::Routine Weapon::DestroyAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Tweens on the transform are stopped before their target goes away.
  Tween::Kill(GetTransform());
  engine::Destroy(Object());
}

void Weapon::RestoreConstructedState() {
  Damage = _constructedDamage;
  Health = _constructedHealth;
  State = WeaponState::Idle;
  _lastAttackedEnemy = nullptr;
  _hitBoss = false;
  _boss = nullptr;
  if (ElementEffects) ElementEffects->ClearEffects();
  engine::Transform& t = GetTransform();
  Tween::Kill(t);
  // Before OnWake these two fields hold defaults rather than the object's own scale and rotation,
  // so applying them would overwrite its real pose.
  if (HasWoken()) {
    t.SetLocalScale(InitialScale);
    t.SetRotation(_originalRotation);
  }
}

}  // namespace _1CodeBase::GameLogic::SwordLogic
