/*
 * Follows one boss through two events: a health change redraws the text and the fill, a death
 * hides the bar object. The first frame draws the starting health, before any change arrives.
 */
#include "1CodeBase/UI/Boss/BossHealthUI.h"

#include <fmt/format.h>

namespace _1CodeBase::UI::Boss {

void BossHealthUI::OnWake() {
  // A boss assigned beforehand wins over one on the same object.
  if (!_boss) _boss = Object().GetComponent<GameLogic::FinishLogic::Boss>();
  if (auto* boss = _boss.Get()) {
    _healthChange = boss->OnHealthChange.Subscribe([this](int32_t h) { UpdateHealthBar(h); });
    _death = boss->OnBossDeath.Subscribe([this] { DisableHealthBar(); });
  }
}

void BossHealthUI::OnFirstFrame() {
  if (auto* boss = _boss.Get()) {
    _initialHealth = boss->InitialHealth;
    UpdateHealthBar(boss->Health);
  }
}

void BossHealthUI::UpdateHealthBar(int32_t currentHealth) {
  // Read again on each update, so a later change of the initial health is picked up.
  if (auto* boss = _boss.Get()) _initialHealth = boss->InitialHealth;
  // Guards the division below.
  if (_initialHealth <= 0) return;
  if (auto* text = _healthText.Get()) text->SetText(fmt::format("{0} / {1}", currentHealth, _initialHealth));
  if (auto* bar = _healthBar.Get())
    bar->SetFillAmount(static_cast<float>(currentHealth) / static_cast<float>(_initialHealth));
}

void BossHealthUI::DisableHealthBar() {
  if (auto* bar = _bar.Get()) bar->SetActive(false);
}

}  // namespace _1CodeBase::UI::Boss
