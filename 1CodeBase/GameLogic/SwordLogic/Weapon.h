/*
 * Holds the combat state of a sword and declares the calls that take it from the merge table to
 * the boss. Construct comes first and fixes the stats, trigger callbacks then spend health through
 * Attack, and PreSpreadAnimation must precede FlyTowardsBoss because it supplies the boss that the
 * hit effect needs. RestoreConstructedState returns the sword to its starting point for another
 * run.
 */
#pragma once
// One sword of the crowd: stats from the merge table's slot levels, the model those levels pick,
// and what its trigger touches on the track.
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "1CodeBase/GameLogic/PlayerLogic/PlayerWeapons.h"
#include "1CodeBase/GameLogic/SwordLogic/ElementEffects.h"
#include "1CodeBase/GameLogic/SwordLogic/WeaponState.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/physics/ContactListener.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace _1CodeBase::GameLogic::FinishLogic {
// Used here by reference alone, so declarations are enough and the full headers stay in the source
// file.
class Finish;
class VoxelDestructiblePart;
}  // namespace _1CodeBase::GameLogic::FinishLogic

namespace _1CodeBase::GameLogic::SwordLogic {

class Weapon : public engine::Component, public engine::ContactListener {
 public:
  engine::Ref<SwordLogic::ElementEffects> ElementEffects;  // editor data
  int32_t Damage = 0;
  int32_t Health = 0;
  WeaponState State = WeaponState::Idle;
  engine::Ref<PlayerLogic::PlayerWeapons> PlayerWeapons;
  // Read from the transform in OnWake; PlayAddAnimation grows the sword back to it.
  glm::vec3 InitialScale{1.0f};
  engine::Ref<engine::Transform> WeaponsHolder;  // editor data
  // Ordered by the summed block power of the three slots, with index 0 for a sword whose levels
  // are all zero.
  std::vector<engine::Ref<engine::SceneObject>> Weapons;

  // Editor data.
  int32_t _damagePerBlade = 0;
  // The holder level counts twice, towards damage here and towards health below.
  int32_t _damagePerHolder = 0;
  int32_t _healthPerHandle = 0;
  int32_t _healthPerHolder = 0;
  std::shared_ptr<engine::ObjectTemplate> _bossHitEffect;
  std::shared_ptr<engine::AudioClip> _brokenSound;
  std::shared_ptr<engine::AudioClip> _pickupSound;

  // Shared by all swords, so a subscriber hears each of them and learns from the argument which
  // one broke.
  inline static engine::StaticEvent<Weapon&> OnWeaponBroken;
  inline static engine::StaticEvent<> OnWeaponHit;

  void Construct(PlayerLogic::PlayerWeapons* playerWeapons, int32_t bladeIndex, int32_t holderIndex,
                 int32_t handleIndex, float damageMultiplier, float healthMultiplier);
  void CalculateStats(int32_t bladeLevel, int32_t holderLevel, int32_t handleLevel);
  void UpdateSword(int32_t bladeIndex, int32_t holderIndex, int32_t handleIndex, int32_t levelToAdd);
  static int32_t GetBlockPower(int32_t index);
  void UpgradeLevels(int32_t bladeLevel, int32_t holderLevel, int32_t handleLevel, int32_t levelsToAdd);

  void Attack(Enemies::IDamageable* damageable);
  // A first strike destroys this sword before returning, so the caller must not use it afterwards
  // without checking its token.
  void Attack(FinishLogic::VoxelDestructiblePart& destructiblePart);
  void ReceiveHit(int32_t damage);
  void EnterBrokenState();
  void EnterIdleState();

  void PreSpreadAnimation(FinishLogic::Finish& finish, float duration, FinishLogic::Boss* boss);
  // The flight ends with the sword destroyed, whether or not it meets the boss.
  void FlyTowardsBoss(engine::SceneObject& crosshair);
  void PlayAddAnimation(float delay);
  void PlayUpgradeEffect();
  void PlaySFX(const std::shared_ptr<engine::AudioClip>& audioClip);
  void DestroyWithDelay(float delay);

  // A pooled sword taken again starts as it was built: its stats, no element, no target
  // remembered, its full scale.
  void RestoreConstructedState();

 protected:
  void OnWake() override;
  void OnDisabled() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine DestroyAfter(float delay);
  void SpawnBossHitEffect();

  engine::Ref<FinishLogic::Boss> _boss;
  // Lets one boss strike through; the trigger and the end of the flight both test it.
  bool _hitBoss = false;
  engine::Ref<engine::AudioSource> _as;
  glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> _mainCamera;
  float _damageMultiplier = 1.0f;
  float _healthMultiplier = 1.0f;
  // Keeps repeated contact with one target from counting again until another target is struck.
  engine::Ref<Enemies::IDamageable> _lastAttackedEnemy;
  int32_t _constructedDamage = 0;
  int32_t _constructedHealth = 0;
};

}  // namespace _1CodeBase::GameLogic::SwordLogic
