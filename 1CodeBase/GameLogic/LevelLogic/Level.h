#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// One run. Only what the merge table hears of it so far: the run's own work comes with the
// runner level.
class Level : public engine::Component {
 public:
  int32_t Index() const { return _index; }
  bool IsBossLevel() const { return _isBossLevel; }
  bool IsCompleted() const { return _isCompleted; }

  inline static engine::StaticEvent<Level*> OnLevelInitialized;
  inline static engine::StaticEvent<Level*> OnLevelStarted;
  inline static engine::StaticEvent<Level*> OnLevelFinished;

 private:
  int32_t _index = 0;
  bool _isBossLevel = false;
  bool _isCompleted = false;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
