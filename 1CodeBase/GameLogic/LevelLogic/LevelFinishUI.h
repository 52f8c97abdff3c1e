#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

// The end-of-run panel; so far only the two events that frame its life.
class LevelFinishUI : public engine::Component {
 public:
  static inline engine::StaticEvent<> OnLevelFinishPanelShown;
  static inline engine::StaticEvent<Level*> OnLevelFinishPanelHidden;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
