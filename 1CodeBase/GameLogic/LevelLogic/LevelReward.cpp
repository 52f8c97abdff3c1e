/*
 * Works out the coins of a run and announces each change of the amount. Initialize sets the
 * starting amount from the level and the stage count, then listens to the multiplier bar, whose
 * events lead through UpdateAmount to SetAmount.
 */
#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"

#include <algorithm>
#include <limits>

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelRewardMultiplier.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::GameLogic::LevelLogic {
namespace {

// Coins saturate rather than wrap.
int32_t SaturatedProduct(int64_t a, int64_t b, int64_t c) {
  // Floating point keeps the product from overflowing before it is clamped.
  const long double p = static_cast<long double>(a) * b * c;
  constexpr auto lo = std::numeric_limits<int32_t>::min();
  constexpr auto hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp<long double>(p, lo, hi));
}

}  // namespace

LevelReward::LevelReward() = default;
// A copy starts unbound, as a fresh run's reward.
LevelReward::LevelReward(const LevelReward& other) : engine::Component(other), BaseAmount(other.BaseAmount) {}
LevelReward::~LevelReward() = default;

void LevelReward::Initialize(LevelManager& levelManager, Level& level) {
  _levelManager = &levelManager;
  _level = &level;
  // Raised before the amount is worked out; listeners get the amount from the change event that
  // SetBaseAmount triggers next.
  OnLevelRewardInitialized.Raise(this);
  SetBaseAmount();
  _multiplierChange = LevelRewardMultiplier::OnMultiplierChange.Subscribe([this](int32_t m) { UpdateAmount(m); });
  Services::Log::Log::Info("LevelReward initialized");
}

void LevelReward::SetBaseAmount() {
  if (auto* level = _level.Get(); level && level->Index == 1) BaseAmount = 25;
  auto* manager = _levelManager.Get();
  // Integer division adds one step per seven runs: 0 to 6 give 1, 7 gives 2, 14 gives 3.
  _baseMultiplier = manager ? manager->CurrentStageRunsCompleted() / 7 + 1 : 1;
  SetAmount(SaturatedProduct(_baseMultiplier, BaseAmount, 1));
}

void LevelReward::UpdateAmount(int32_t newMultiplier) {
  // Starts from BaseAmount again, so tiles replace each other: base 50, stage multiplier 2 and
  // tile 3 give 300.
  SetAmount(SaturatedProduct(newMultiplier, BaseAmount, _baseMultiplier));
}

void LevelReward::SetAmount(int32_t value) {
  _amount = value;
  OnLevelRewardAmountChanged.Raise(value);
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
