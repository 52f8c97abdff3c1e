/*
 * Shows the wallet's amount as text. A rise on an active counter starts a routine that steps the
 * number up; a fall, no change or an inactive counter writes the final number directly. At most
 * one count-up should write the text, so both update methods stop the running one first.
 */
#include "1CodeBase/UI/CoinsUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::UI {

void CoinsUI::OnWake() {
  _moneyChanged = GameLogic::PlayerLogic::Wallet::OnMoneyAmountChanged.Subscribe(
      [this](int32_t oldAmount, int32_t newAmount) { UpdateMoneyAmount(oldAmount, newAmount); });
}

void CoinsUI::OnDestroyed() { _moneyChanged = {}; }

void CoinsUI::UpdateAmountInstantly(int32_t newAmount) {
  StopRoutine(_countUp);
  if (auto* text = _amount.Get()) text->SetText(fmt::format("{}", newAmount));
}

void CoinsUI::UpdateMoneyAmount(int32_t oldAmount, int32_t newAmount) {
  // A newer change wins over a count-up still running.
  StopRoutine(_countUp);
  _countUp = {};
  if (newAmount <= oldAmount || !Object().ActiveInHierarchy()) {
    if (auto* text = _amount.Get()) text->SetText(fmt::format("{}", newAmount));
    return;
  }
  _countUp = StartRoutine(CountUp(oldAmount, newAmount));
}

engine::Routine CoinsUI::CountUp(int32_t from, int32_t to) {
  // At least one step, so a tiny or zero duration can't divide by zero.
  const int64_t steps = std::max<int64_t>(static_cast<int64_t>(_duration * _FPS), 1);
  const int64_t difference = int64_t{to} - from;
  // Rounded up so the count ends in time: 0.25 s at 60 FPS gives 15 steps, and a rise of 100 gives
  // (100 + 14) / 15 = 7 per step.
  const int64_t step = std::max<int64_t>((difference + steps - 1) / steps, 1);
  int64_t value = from;
  while (value < to) {
    // Capped at the target: after 14 steps of 7 the rise is 98, and the last step adds 2, not 7.
    value = std::min<int64_t>(value + step, to);
    if (auto* text = _amount.Get()) text->SetText(fmt::format("{}", value));
    co_await engine::WaitForSeconds{1.0f / _FPS};
  }
}

}  // namespace _1CodeBase::UI
