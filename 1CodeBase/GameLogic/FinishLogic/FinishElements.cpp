/*
 * Carries out the breaking of prisms and shields and the crowd's triggers. Damage goes through
 * SetHealth, which also refreshes the shown number, and health at or below zero leads to Die once.
 * A dying prism unlocks its coins, and both kinds report to the score pointer.
 */
#include "1CodeBase/GameLogic/FinishLogic/FinishElements.h"

#include <fmt/format.h>

#include "1CodeBase/GameLogic/FinishLogic/TopScorePointer.h"
#include "engine/core/Engine.h"

namespace _1CodeBase::GameLogic::FinishLogic {

void FinishCoins::OnCollected() {
  // Coins stay locked until their prism dies, and pay out once.
  if (_isCollected || !CanBeCollected) return;
  CanBeCollected = false;
  _isCollected = true;
  if (auto* as = _as.Get()) as->Play();
  if (auto* model = Model.Get()) model->SetEnabled(false);
  OnFinishCoinsCollected.Raise(this);
  // The delay leaves the audio source, which sits on this object, time to play.
  engine::Destroy(Object(), 2.0f);
}

void FinishPrism::SetHealth(int32_t value) {
  _healthValue = value;
  if (auto* text = _health.Get()) text->SetText(fmt::format("{0}", _healthValue));
}

void FinishPrism::ReceiveHit(int32_t damage) {
  if (_dead) return;
  // Health is not held at zero: 10 health and 15 damage write -5 to the text.
  SetHealth(_healthValue - damage);
  if (_healthValue <= 0) Die();
}

void FinishPrism::Die() {
  _dead = true;
  if (auto* model = PrismModel.Get()) model->SetActive(false);
  if (auto* coins = FinishCoins.Get()) coins->CanBeCollected = true;
  if (auto* pointer = TopScorePointer.Get()) pointer->TryUpdatePosition(*this);
  // Each prism of row 9 raises this, so listeners may hear it several times.
  if (Row == 9) OnLastPrismDestroyed.Raise();
}

void FinishShield::SetHealth(int32_t value) {
  _health = value;
  if (auto* text = _healthText.Get()) text->SetText(fmt::format("{0}", _health));
}

void FinishShield::ReceiveHit(int32_t damage) {
  if (_dead) return;
  SetHealth(_health - damage);
  if (_health <= 0) Die();
}

void FinishShield::Die() {
  _dead = true;
  if (auto* model = _modelToDisable.Get()) model->SetEnabled(false);
  if (auto* hp = _hpCanvas.Get()) hp->SetActive(false);
  if (auto* income = _incomeCanvas.Get()) income->SetActive(true);
  if (auto* ui = IncomeUI.Get()) ui->PlayEffect(Amount);
  if (auto* as = _audioSource.Get()) as->Play();
  if (auto* text = _healthText.Get()) text->Object().SetActive(false);
  // The pointer finds the shield by this index, so it must match the shield's position in the
  // list.
  if (auto* pointer = TopScorePointer.Get()) pointer->TryUpdatePositionForShield(_shieldIndex);
  OnFinishShieldDestroyed.Raise(this);
}

void NextStageWeapon::OnTriggerBegin(engine::Collider& other) {
  if (_triggered || !IsCrowd(other)) return;
  if (_confetti) {
    auto& t = GetTransform();
    auto& effect = engine::Instantiate(*_confetti, t.Position(), t.Rotation());
    engine::Destroy(effect, 3.0f);
  }
  // Set before the event and not cleared here, so the weapon triggers once.
  _triggered = true;
  OnNextStageWeaponEntered.Raise();
}

void ShieldsTrigger::OnTriggerBegin(engine::Collider& other) {
  // No flag guards this; each crowd collider that enters raises the event again.
  if (IsCrowd(other)) OnShieldsTriggerEntered.Raise();
}

}  // namespace _1CodeBase::GameLogic::FinishLogic
