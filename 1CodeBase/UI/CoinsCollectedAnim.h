#pragma once
// The coin-fly animation of the coin counter; only its end event so far.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::UI {

class CoinsCollectedAnim : public engine::Component {
 public:
  inline static engine::StaticEvent<int32_t> OnMoneyCollectedAnimFinished;
};

}  // namespace _1CodeBase::UI
