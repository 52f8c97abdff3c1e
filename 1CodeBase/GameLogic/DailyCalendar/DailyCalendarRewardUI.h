#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/DailyCalendar/DailyRewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::DailyCalendar {

// One cell of the calendar: coins or an enchantment book.
class DailyCalendarRewardUI : public engine::Component {
 public:
  static constexpr float kGlowAlpha = 0.1f;
  static constexpr float kGlowDuration = 0.7f;

  void ActivateOutline();
  void ClaimReward();
  // Shows or hides the cell's claimed mark (when the template gives it one).
  void MarkClaimed(bool claimed);

  DailyRewardType Type() const { return _type; }
  int32_t Amount() const { return _amount; }

  // Set in the screen template.
  engine::Ref<engine::ui::Image> _glow;
  DailyRewardType _type = DailyRewardType::Coins;
  engine::Ref<engine::ui::Text> _rewardText;
  // Coins, or the book's level.
  int32_t _amount = 0;
  // Over the cell once its day is claimed; not its first child (the coins fly from that one).
  engine::Ref<engine::SceneObject> _claimedMark;

  // (amount, the rectangle the coins fly from: the cell's first child)
  inline static engine::StaticEvent<DailyCalendarRewardUI, int32_t, engine::ui::RectTransform&> OnDailyCoinsRewardClaimed;
  inline static engine::StaticEvent<DailyCalendarRewardUI, int32_t> OnDailyCalendarEnchantmentBookClaimed;
};

}  // namespace _1CodeBase::GameLogic::DailyCalendar
