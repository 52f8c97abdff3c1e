#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;

// The end-of-run panel; so far only the two events that frame its life.
class LevelFinishUI : public engine::Component {
 public:
  static inline engine::StaticEvent<LevelFinishUI> OnLevelFinishPanelShown;
  static inline engine::StaticEvent<LevelFinishUI, Level*> OnLevelFinishPanelHidden;

 private:
  // The panel that raises these is not built yet; tests stand in for it.
  friend struct LevelFinishUITestAccess;
  static void RaisePanelHidden(Level* level) { OnLevelFinishPanelHidden.Raise(level); }
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
