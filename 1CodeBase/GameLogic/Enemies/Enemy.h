#pragma once
// A damageable on the track: health from its level's configuration, a reward when killed.
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace _1CodeBase::GameLogic::Enemies {

class Enemy : public engine::Component, public IDamageable {
 public:
  engine::Ref<engine::Transform> Model;  // editor data
  int32_t Level = 1;                     // editor data
  engine::Ref<engine::SceneObject> _levelCanvas;  // editor data

  int32_t Health() const override { return _health; }
  void SetHealth(int32_t value) override { _health = value; }
  void ReceiveHit(int32_t damage) override;
  // Called by the end of the death animation.
  void OnDeathAnimFinish();

  engine::Event<> OnEnemyHit;
  engine::Event<> OnEnemyDeath;
  // (its popup, its level)
  inline static engine::StaticEvent<IncomeUI*, int32_t> OnEnemyDeathLevel;

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  void PlaySound();

  int32_t _health = 0;
  bool _dead = false;
  engine::Ref<IncomeUI> _incomeUI;
  engine::Ref<engine::AudioSource> _as;
  Services::StaticData::IStaticDataService* _staticDataService = nullptr;
};

// Plays the enemy's hit and death on its animator.
class EnemyAnimation : public engine::Component {
 protected:
  void OnWake() override;

 private:
  engine::Subscription _hit;
  engine::Subscription _death;
};

}  // namespace _1CodeBase::GameLogic::Enemies
