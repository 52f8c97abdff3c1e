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
  // The popup's (static) rate event.
  virtual engine::Event<>& RateEvent() = 0;
};

}  // namespace _1CodeBase::UI::RateUs
