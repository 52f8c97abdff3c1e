/*
 * Declares the finish pieces that react to damage or touch, each with a static event that
 * listeners can use without holding an instance. Prisms and shields share one pattern: a health
 * value mirrored in a text, a dead flag that ends further damage, and a private Die. Prisms also
 * own the lock on their coins.
 */
#pragma once
// The breakable parts of a normal finish: prisms in rows with coins behind them, and the shields.
#include <cstdint>
#include <memory>

#include "1CodeBase/GameLogic/Collectables/ICollectable.h"
#include "1CodeBase/GameLogic/Enemies/IDamageable.h"
#include "1CodeBase/GameLogic/Enemies/IncomeUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::FinishLogic {

// A forward declaration is enough for the references below and keeps the pointer's header out of
// this one.
class TopScorePointer;

class FinishCoins : public engine::Component, public Collectables::ICollectable {
 public:
  engine::Ref<engine::MeshRenderer> Model;
  engine::Ref<Enemies::IncomeUI> IncomeUI;
  int32_t Amount = 0;
  // Set by the prism's Die and cleared again on collection.
  bool CanBeCollected = false;

  static inline engine::StaticEvent<FinishCoins*> OnFinishCoinsCollected;

  void OnCollected() override;
  bool IsCollected() const override { return _isCollected; }
  void SetIsCollected(bool value) override { _isCollected = value; }

 protected:
  // Looked up once on waking; without an audio source the coins are collected silently.
  void OnWake() override { _as = Object().GetComponent<engine::AudioSource>(); }

 private:
  bool _isCollected = false;
  engine::Ref<engine::AudioSource> _as;
};

// A block that hides its model and unlocks its coins when its health runs out.
class FinishPrism : public engine::Component, public Enemies::IDamageable {
 public:
  engine::Ref<engine::SceneObject> PrismModel;
  engine::Ref<FinishLogic::FinishCoins> FinishCoins;
  // The member has the same name as its type, so the type is written with its namespace.
  engine::Ref<FinishLogic::TopScorePointer> TopScorePointer;
  // Zero-based, and written by Finish::Initialize. The score pointer compares it with the record,
  // so it must be set before the prism can break.
  int32_t Row = 0;
  engine::Ref<engine::ui::Text> _health;

  static inline engine::StaticEvent<> OnLastPrismDestroyed;

  int32_t Health() const override { return _healthValue; }
  void SetHealth(int32_t value) override;
  void ReceiveHit(int32_t damage) override;
  bool IsDead() const { return _dead; }

 private:
  void Die();
  // Stands until SetHealth is called, for example when the configuration has no data for the row.
  int32_t _healthValue = 10;
  bool _dead = false;
};

// A barrier that plays an income effect when it breaks and counts as a row beyond the prisms for
// the score pointer.
class FinishShield : public engine::Component, public Enemies::IDamageable {
 public:
  engine::Ref<Enemies::IncomeUI> IncomeUI;
  int32_t Amount = 1;
  // Zero-based position in the finish's shield list.
  int32_t _shieldIndex = 0;
  engine::Ref<engine::ui::Text> _healthText;
  engine::Ref<engine::SceneObject> _hpCanvas;
  engine::Ref<engine::SceneObject> _incomeCanvas;
  engine::Ref<engine::MeshRenderer> _modelToDisable;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<FinishLogic::TopScorePointer> TopScorePointer;

  static inline engine::StaticEvent<FinishShield*> OnFinishShieldDestroyed;

  int32_t Health() const override { return _health; }
  // Writing it updates the text.
  void SetHealth(int32_t value) override;
  void ReceiveHit(int32_t damage) override;
  int32_t ShieldIndex() const { return _shieldIndex; }
  bool IsDead() const { return _dead; }

 protected:
  // Writes the current value back to itself so that the text shows it even if nobody has set the
  // health; a value set earlier is kept.
  void OnFirstFrame() override { SetHealth(_health); }

 private:
  void Die();
  int32_t _health = 100;
  bool _dead = false;
};

// Entering it completes the stage.
class NextStageWeapon : public engine::Component, public engine::ContactListener {
 public:
  // May be empty, in which case the event is raised without an effect.
  std::shared_ptr<engine::ObjectTemplate> _confetti;
  static inline engine::StaticEvent<> OnNextStageWeaponEntered;
  bool Triggered() const { return _triggered; }

 protected:
  void OnTriggerBegin(engine::Collider& other) override;

 private:
  bool _triggered = false;
};

// Reports crowd contact without keeping any state, so it can fire repeatedly.
class ShieldsTrigger : public engine::Component, public engine::ContactListener {
 public:
  static inline engine::StaticEvent<> OnShieldsTriggerEntered;

 protected:
  void OnTriggerBegin(engine::Collider& other) override;
};

// Whether a collider belongs to the player's crowd.
bool IsCrowd(const engine::Collider& other);

}  // namespace _1CodeBase::GameLogic::FinishLogic
