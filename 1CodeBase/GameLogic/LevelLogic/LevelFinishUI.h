#pragma once
// The end-of-run panel; only the events that frame its life so far.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

class LevelFinishUI : public engine::Component {
 public:
  inline static engine::StaticEvent<> OnLevelFinishPanelShown;
  inline static engine::StaticEvent<Level&> OnLevelFinishPanelHidden;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
