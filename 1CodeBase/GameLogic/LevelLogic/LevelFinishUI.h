#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

// The end-of-run panel; only its two events so far.
class LevelFinishUI : public engine::Component {
 public:
  inline static engine::StaticEvent<> OnLevelFinishPanelShown;
  inline static engine::StaticEvent<Level*> OnLevelFinishPanelHidden;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
