#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

 private:
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<Level> _level;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
