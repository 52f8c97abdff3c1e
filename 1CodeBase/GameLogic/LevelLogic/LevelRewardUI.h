#pragma once
#include <cstdint>

#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Services::Ads {
class IAdsService;
}

namespace _1CodeBase::GameLogic::LevelLogic {

// The reward's amount on the level screen and the claim that starts the coin payout.
class LevelRewardUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> AmountText;
  engine::Ref<LevelReward> Reward;

  static inline engine::StaticEvent<LevelRewardUI*> OnLevelRewardClaimed;

  LevelRewardUI() = default;
  LevelRewardUI(const LevelRewardUI& other) : engine::Component(other), AmountText(other.AmountText) {}

  void Construct(Services::Ads::IAdsService& adsService);
  void Initialize(LevelReward* reward) { Reward = reward; }
  void UpdateAmount(int32_t newAmount);
  // With the coefficient of the tile under the pointer.
  void ClaimRewardMultiplied();
  // Without it: the text shows the base amount first.
  void ClaimRewardBase();

 private:
  Services::Ads::IAdsService* _adsService = nullptr;
  engine::Subscription _rewardInitialized, _amountChanged;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
