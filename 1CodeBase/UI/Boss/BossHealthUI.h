/*
 * Connects a boss's health events to the widgets that show them. The boss reference is resolved on
 * wake, and the cached initial health is the divisor for each redraw.
 */
#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/FinishLogic/Boss.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::UI::Boss {

// The bar over a boss: "current / initial" and a fill.
class BossHealthUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _healthBar;
  engine::Ref<engine::ui::Text> _healthText;
  engine::Ref<GameLogic::FinishLogic::Boss> _boss;
  // The object hidden on death, separate from the image whose fill shows the health.
  engine::Ref<engine::SceneObject> _bar;

  void UpdateHealthBar(int32_t currentHealth);
  void DisableHealthBar();

 protected:
  void OnWake() override;
  void OnFirstFrame() override;

 private:
  // 0 means not known yet; updates then draw nothing.
  int32_t _initialHealth = 0;
  engine::Subscription _healthChange, _death;
};

}  // namespace _1CodeBase::UI::Boss
