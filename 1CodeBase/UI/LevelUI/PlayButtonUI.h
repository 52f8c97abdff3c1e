/*
 * Declares a button component that gets its button from the template and its state machine from
 * Construct, which also attaches the click handler.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"

namespace _1CodeBase::Infrastructure::StateManagement {
class GameStateMachine;
}

namespace _1CodeBase::UI::LevelUI {

// The menu's Play button: on to the merge table.
class PlayButtonUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> _button;

  PlayButtonUI() = default;
  // Copies only the button reference; the copy has no state machine and no click subscription
  // until its own Construct.
  PlayButtonUI(const PlayButtonUI& other) : engine::Component(other), _button(other._button) {}

  void Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine);

 private:
  void OnClick();
  Infrastructure::StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  engine::Subscription _click;
};

}  // namespace _1CodeBase::UI::LevelUI
