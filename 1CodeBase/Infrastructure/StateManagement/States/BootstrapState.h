/*
 * Declares the state that GameBootstrap enters first. It keeps the state machine because it
 * triggers the next change itself.
 */
#pragma once
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Initialises the analytics, then moves on to loading the progress.
class BootstrapState : public IState {
 public:
  using Inject = engine::di::Inject<GameStateMachine&>;
  explicit BootstrapState(GameStateMachine& gameStateMachine) : _gameStateMachine(gameStateMachine) {}

  engine::Task<> Enter() override;
  // Nothing to undo; it is called while this state's Enter is still waiting for the next state.
  engine::Task<> Exit() override { co_return; }

 private:
  engine::Task<> EnterLoadProgressState();
  GameStateMachine& _gameStateMachine;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
