/*
 * Declares the component that starts the game's state machine. It is made through its nested
 * factory, receives its two collaborators in Construct and starts on its first frame.
 */
#pragma once
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/StatesFactory.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure {

// The boot object: registers the seven states and enters the first one.
class GameBootstrap : public engine::Component {
 public:
  class Factory : public engine::di::PlaceholderFactory<GameBootstrap> {};

  void Construct(StateManagement::GameStateMachine& gameStateMachine, StateManagement::StatesFactory& statesFactory);

 protected:
  void OnFirstFrame() override;

 private:
  engine::Task<> Boot(engine::Owned = {});

  // Both pointers are null until Construct and are not owned here.
  StateManagement::GameStateMachine* _gameStateMachine = nullptr;
  StateManagement::StatesFactory* _statesFactory = nullptr;
};

}  // namespace _1CodeBase::Infrastructure
