#pragma once
#include "engine/core/Component.h"

namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}

namespace _1CodeBase::UI::LevelUI {

// The level path's play button; its press comes with the level path.
class PlayButtonUI : public engine::Component {
 public:
  void Construct(Infrastructure::StateManagement::GameStateMachine&) {}
};

}  // namespace _1CodeBase::UI::LevelUI
