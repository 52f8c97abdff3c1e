#pragma once
#include <cstdint>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::UI {

// The coin counter: a rise counts up, a fall shows at once.
class CoinsUI : public engine::Component {
 public:
  static constexpr int _FPS = 60;

  CoinsUI() = default;
  CoinsUI(const CoinsUI& o) : engine::Component(o), _amount(o._amount), _duration(o._duration) {}

  engine::Ref<engine::ui::Text> _amount;
  float _duration = 0.25f;

  void UpdateMoneyAmount(int32_t oldAmount, int32_t newAmount);
  void UpdateAmountInstantly(int32_t newAmount);

 protected:
  // Subscribed for the counter's whole life: a hidden counter must still be right when shown.
  void OnWake() override;
  void OnDestroyed() override;

 private:
  engine::Routine CountUp(int32_t from, int32_t to);

  engine::Subscription _moneyChanged;
  engine::RoutineHandle _countUp;
};

}  // namespace _1CodeBase::UI
