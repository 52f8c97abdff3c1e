/*
 * Declares the state that starts the current level on entry and, on some runs, offers a rewarded
 * popup. It keeps the two factories and asks them for the level manager and the run screen when
 * needed, since both are null until built.
 */
#pragma once
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// A run.
class LevelState : public IState {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, Factories::IGameFactory&, _1CodeBase::UI::Services::Factory::IUIFactory&>;
  LevelState(GameStateMachine& gameStateMachine, Factories::IGameFactory& gameFactory, _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory)
      : _gameStateMachine(gameStateMachine), _gameFactory(gameFactory), _uiFactory(uiFactory) {}

  engine::Task<> Enter() override;
  // Does nothing: leaving the state does not itself stop the level or hide a popup.
  engine::Task<> Exit() override;

 private:
  [[maybe_unused]] GameStateMachine& _gameStateMachine;
  Factories::IGameFactory& _gameFactory;
  _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
