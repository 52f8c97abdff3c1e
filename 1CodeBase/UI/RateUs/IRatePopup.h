#pragma once
#include "engine/events/Event.h"

namespace _1CodeBase::UI::RateUs {

// What the rate-us prompt needs of the publisher SDK's rate popup on its panel: show it, and hear
// a rating high enough for the store's review. The SDK's popup is reached through a component on
// the panel that implements this.
class IRatePopup {
 public:
  virtual ~IRatePopup() = default;
  // -1: the popup's own initial value.
  virtual void Show(int initialValue) = 0;
  // A rating high enough for the store's review; the implementer forwards the popup's own.
  engine::Event<IRatePopup>& RateEvent() { return _rateEvent; }

 protected:
  void RaiseRate() { _rateEvent.Raise(); }

 private:
  engine::Event<IRatePopup> _rateEvent;
};

}  // namespace _1CodeBase::UI::RateUs
