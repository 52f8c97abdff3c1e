#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;
class LevelManager;

// The run's coin reward; the amount rules come with the end-of-run reward.
class LevelReward : public engine::Component {
 public:
  LevelReward();
  LevelReward(const LevelReward& other);
  ~LevelReward() override;
  void Initialize(LevelManager& levelManager, Level& level);

  int32_t Amount() const { return _amount; }
  void SetAmount(int32_t amount) {
    _amount = amount;
    OnLevelRewardAmountChanged.Raise(amount);
  }

  static inline engine::StaticEvent<LevelReward, int32_t> OnLevelRewardAmountChanged;

 private:
  int32_t _amount = 0;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<Level> _level;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
