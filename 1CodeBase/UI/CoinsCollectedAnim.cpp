/*
 * Makes copies of the currency icon and tweens them from a given rect to the icon's place. The two
 * reward events start only this flight, while StartAnimation also waits out the duration and then
 * raises the finished event with the amount. OnWake has to run first, since FlyCoins needs the
 * parent rect found there.
 */
#include "1CodeBase/UI/CoinsCollectedAnim.h"

#include "1CodeBase/GameLogic/DailyCalendar/DailyCalendarRewardUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::UI {

void CoinsCollectedAnim::OnWake() {
  _parent = engine::ui::RectTransform::Of(Object());
  _dailyCoins = GameLogic::DailyCalendar::DailyCalendarRewardUI::OnDailyCoinsRewardClaimed.Subscribe(
      [this](int32_t, engine::ui::RectTransform& origin) { FlyCoins(origin); });
  _levelReward = GameLogic::LevelLogic::LevelRewardUI::OnLevelRewardClaimed.Subscribe(
      [this](GameLogic::LevelLogic::LevelRewardUI* ui) {
        // The income rules pay the reward at the claim; this is its picture.
        auto* text = ui ? ui->AmountText.Get() : nullptr;
        // A null sender, a missing text or a text without a rect means no flight.
        if (auto* origin = text ? engine::ui::RectTransform::Of(text->Object()) : nullptr) FlyCoins(*origin);
      });
}

void CoinsCollectedAnim::OnDestroyed() {
  _dailyCoins = {};
  _levelReward = {};
}

void CoinsCollectedAnim::FlyCoins(engine::ui::RectTransform& origin) {
  auto* icon = _currencyIcon.Get();
  auto* parent = _parent.Get();
  // Nothing flies without an icon to copy or a parent to hold the copies.
  if (!icon || !parent) return;
  for (int i = 0; i < kCoins; ++i) {
    engine::InstantiateOptions options;
    options.parent = &origin;
    engine::SceneObject& coin = engine::Instantiate(icon->Object(), options);
    auto* rect = engine::ui::RectTransform::Of(coin);
    rect->SetAnchoredPosition(origin.AnchoredPosition());
    // Moved to the new parent before the tween starts, because anchored positions are relative to
    // the parent and the tween reads and writes them.
    coin.SetParent(&parent->Object(), true);
    engine::Tween::To(
        *rect, [rect] { return rect->AnchoredPosition(); }, [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); },
        icon->AnchoredPosition(), _animDuration)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(_animDelay * static_cast<float>(i));
    // The coin may be gone before the callback runs, so the callback holds a reference to look up
    // and not a raw pointer.
    engine::Ref<engine::SceneObject> flying = &coin;
    CallAfter(_animDuration + _animDelay + 0.1f, [flying] {
      if (auto* o = flying.Get()) {
        engine::Tween::Kill(o->GetTransform());
        engine::Destroy(*o);
      }
    });
  }
}

// The announcement doesn't depend on the picture: with a null origin, or no icon, the wait and the
// event still happen.
engine::Task<> CoinsCollectedAnim::StartAnimation(int32_t amount, engine::ui::RectTransform* origin) {
  if (origin) FlyCoins(*origin);
  // Whole milliseconds of the duration, rounded: a 1.5 s fly announces after 1.5 s, not 1 s.
  const int32_t milliseconds = engine::RoundToInt(_animDuration * 1000.0f);
  co_await engine::DelayMs(milliseconds);
  OnMoneyCollectedAnimFinished.Raise(amount);
}

}  // namespace _1CodeBase::UI
