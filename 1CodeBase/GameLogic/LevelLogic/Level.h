#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// One run. Only its announcements so far; the run itself comes with the runner.
class Level : public engine::Component {
 public:
  static inline engine::StaticEvent<Level*> OnLevelInitialized;
  static inline engine::StaticEvent<Level*> OnLevelStarted;
  static inline engine::StaticEvent<Level*> OnLevelFinished;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
