#include "1CodeBase/GameLogic/LevelLogic/LevelReward.h"

#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"

namespace _1CodeBase::GameLogic::LevelLogic {

LevelReward::LevelReward() = default;
// A copy starts unbound, as a fresh run's reward.
LevelReward::LevelReward(const LevelReward& other) : engine::Component(other) {}
LevelReward::~LevelReward() = default;

void LevelReward::Initialize(LevelManager& levelManager, Level& level) {
  _levelManager = &levelManager;
  _level = &level;
}

}  // namespace _1CodeBase::GameLogic::LevelLogic
