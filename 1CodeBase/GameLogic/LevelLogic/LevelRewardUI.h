#pragma once
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Services::Ads {
class IAdsService;
}

namespace _1CodeBase::GameLogic::LevelLogic {

// Shows the run's reward and announces the claim; only what the coin fly reads so far.
class LevelRewardUI : public engine::Component {
 public:
  void Construct(Services::Ads::IAdsService&) {}
  engine::Ref<engine::ui::Text> AmountText;
  engine::Ref<LevelReward> Reward;

  static inline engine::StaticEvent<LevelRewardUI*> OnLevelRewardClaimed;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
