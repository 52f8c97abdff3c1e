#pragma once
#include <cstdint>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/RectTransform.h"

namespace _1CodeBase::UI {

// Five coins fly from where coins were won to the counter; then the amount is announced, and
// only then paid. A calendar cell's coins are paid at its claim: their fly is only the picture.
class CoinsCollectedAnim : public engine::Component {
 public:
  static constexpr int kCoins = 5;

  CoinsCollectedAnim() = default;
  CoinsCollectedAnim(const CoinsCollectedAnim& o)
      : engine::Component(o), _currencyIcon(o._currencyIcon), _animDuration(o._animDuration), _animDelay(o._animDelay) {}

  engine::Ref<engine::ui::RectTransform> _currencyIcon;
  float _animDuration = 1.0f;
  float _animDelay = 0.05f;

  inline static engine::StaticEvent<CoinsCollectedAnim, int32_t> OnMoneyCollectedAnimFinished;

  engine::Task<> StartAnimation(int32_t amount, engine::ui::RectTransform* origin);
  // The five coins alone, with nothing announced.
  void FlyCoins(engine::ui::RectTransform& origin);

 protected:
  void OnWake() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::ui::RectTransform> _parent;
  engine::Subscription _dailyCoins;
  engine::Subscription _levelReward;
};

}  // namespace _1CodeBase::UI
