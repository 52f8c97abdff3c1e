#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;
class LevelManager;

// The run's coin reward: a base amount times the stage's progress multiplier, times the tile of
// the multiplier bar last entered.
class LevelReward : public engine::Component {
 public:
  int32_t BaseAmount = 50;

  static inline engine::StaticEvent<LevelReward*> OnLevelRewardInitialized;
  static inline engine::StaticEvent<int32_t> OnLevelRewardAmountChanged;

  LevelReward();
  LevelReward(const LevelReward& other);
  ~LevelReward() override;

  void Initialize(LevelManager& levelManager, Level& level);
  void SetBaseAmount();
  void UpdateAmount(int32_t newMultiplier);

  int32_t Amount() const { return _amount; }
  void SetAmount(int32_t value);

 private:
  int32_t _amount = 0;
  int32_t _baseMultiplier = 1;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<Level> _level;
  engine::Subscription _multiplierChange;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
