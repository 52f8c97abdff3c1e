/*
 * Sets out what a level offers to the code that runs it: being set up with its services, being
 * started, telling whether it was won, and being linked to its reward.
 */
#pragma once

namespace _1CodeBase::Services::StaticData {
class IStaticDataService;
}
namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}

namespace _1CodeBase::GameLogic::LevelLogic {

class LevelManager;
class LevelReward;

class ILevel {
 public:
  virtual ~ILevel() = default;
  // Level returns null here before Initialize has run or when its object has no LevelReward.
  virtual LevelReward* Reward() const = 0;
  virtual void SetReward(LevelReward* reward) = 0;
  virtual bool IsCompleted() const = 0;
  virtual void SetIsCompleted(bool value) = 0;
  virtual void StartLevel() = 0;
  virtual void Initialize(Services::StaticData::IStaticDataService& staticDataService, bool previousLevelCompleted,
                          LevelManager& levelManager, Services::SaveLoad::ISaveLoadService& saveLoadService) = 0;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
