/*
 * Drives one calendar cell: its pulsing glow, its claimed mark and its payout. The payout itself
 * is only an event carrying the amount, so listeners do the granting.
 */
#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

void DailyCalendarRewardUI::ActivateOutline() {
  if (!_glow) return;
  engine::ui::Image* glow = _glow.Get();
  // A second showing must not stack a second endless pulse on the first.
  engine::Tween::Kill(*glow);
  glow->Object().SetActive(true);
  // A killed pulse can stop at any alpha; starting from 1 gives each pulse the full range, down to
  // 0.1 in 0.7 s and back in another 0.7 s.
  glow->SetAlpha(1.0f);
  engine::Tween::To(*glow, [glow] { return glow->Alpha(); }, [glow](float a) { glow->SetAlpha(a); }, kGlowAlpha,
                    kGlowDuration)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InCirc);
}

void DailyCalendarRewardUI::MarkClaimed(bool claimed) {
  if (auto* mark = _claimedMark.Get()) mark->SetActive(claimed);
}

void DailyCalendarRewardUI::ClaimReward() {
  switch (_type) {
    case DailyRewardType::Coins: {
      engine::ui::RectTransform* origin = nullptr;
      if (!Object().Children().empty()) origin = engine::ui::RectTransform::Of(*Object().Children().front());
      if (!origin) origin = engine::ui::RectTransform::Of(Object());
      // Thrown before the event, so no coins are announced; DailyCalendar::ClaimReward catches and
      // logs it.
      if (!origin) throw std::logic_error("DailyCalendarRewardUI: a coin cell needs a screen rectangle");
      OnDailyCoinsRewardClaimed.Raise(_amount, *origin);
      break;
    }
    case DailyRewardType::EnchantmentBook:
      OnDailyCalendarEnchantmentBookClaimed.Raise(_amount);
      break;
  }
}

}  // namespace _1CodeBase::GameLogic::DailyCalendar
