#pragma once
// One run. Only what the crowd, the player and the movement read of it so far.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <cstdint>

namespace _1CodeBase::GameLogic::LevelLogic {

class Level : public engine::Component {
 public:
  int32_t Index = 0;
  bool IsBossLevel = false;
  bool IsCompleted = false;

  inline static engine::StaticEvent<Level&> OnLevelInitialized;
  inline static engine::StaticEvent<Level&> OnLevelStarted;
  inline static engine::StaticEvent<Level&> OnLevelFinished;

  void StartLevel() { OnLevelStarted.Raise(*this); }
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
