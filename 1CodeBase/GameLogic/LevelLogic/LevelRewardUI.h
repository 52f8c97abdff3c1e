#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The reward of a run; only its amount so far.
class LevelReward {
 public:
  int32_t Amount() const { return _amount; }
  void SetAmount(int32_t amount) { _amount = amount; }

 private:
  int32_t _amount = 0;
};

// Shows the run's reward and announces the claim; only what the coin fly reads so far.
class LevelRewardUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> AmountText;
  LevelReward* Reward = nullptr;

  inline static engine::StaticEvent<LevelRewardUI*> OnLevelRewardClaimed;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
