#pragma once
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

// The end-of-run panel. Only the events that frame its life so far.
class LevelFinishUI : public engine::Component {
 public:
  inline static engine::StaticEvent<> OnLevelFinishPanelShown;
  inline static engine::StaticEvent<Level&> OnLevelFinishPanelHidden;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
