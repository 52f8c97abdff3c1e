#pragma once
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/Infrastructure/UI/ILoadingPanel.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/di/Container.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// The level path, entered after loading and after every run.
class MenuState : public IPaylodedState<bool, bool> {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, Factories::IGameFactory&,
                                    _1CodeBase::UI::Services::Factory::IUIFactory&, UI::ILoadingPanel&>;
  MenuState(GameStateMachine& gameStateMachine, Factories::IGameFactory& gameFactory,
            _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory, UI::ILoadingPanel& loadingPanel)
      : _gameStateMachine(gameStateMachine), _gameFactory(gameFactory), _uiFactory(uiFactory), _loadingPanel(loadingPanel) {}

  engine::Task<> Enter(bool isLevelCompleted, bool loadNextLevel) override;
  engine::Task<> Exit() override;

 private:
  [[maybe_unused]] GameStateMachine& _gameStateMachine;
  [[maybe_unused]] Factories::IGameFactory& _gameFactory;
  [[maybe_unused]] _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
  [[maybe_unused]] UI::ILoadingPanel& _loadingPanel;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
