/*
 * Connects the level reward to its text and announces the claim. Construct subscribes to both
 * static reward events, so it has to run before a reward is initialized.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardUI.h"

#include <fmt/format.h>

namespace _1CodeBase::GameLogic::LevelLogic {

void LevelRewardUI::Construct(Services::Ads::IAdsService& adsService) {
  _adsService = &adsService;
  _rewardInitialized = LevelReward::OnLevelRewardInitialized.Subscribe([this](LevelReward* r) { Initialize(r); });
  _amountChanged = LevelReward::OnLevelRewardAmountChanged.Subscribe([this](int32_t a) { UpdateAmount(a); });
}

void LevelRewardUI::UpdateAmount(int32_t newAmount) {
  if (auto* text = AmountText.Get()) text->SetText(fmt::format("{0}", newAmount));
}

void LevelRewardUI::ClaimRewardMultiplied() { OnLevelRewardClaimed.Raise(this); }

// The base amount is set before the event, so listeners already find it.
void LevelRewardUI::ClaimRewardBase() {
  if (auto* reward = Reward.Get()) reward->SetBaseAmount();
  OnLevelRewardClaimed.Raise(this);
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
