/*
 * Shows the level path, takes the loading panel away and can pass straight on to the merge table.
 * Enter fetches the level manager and both screens from the factories again on each entry, and
 * Exit switches off the screens that Enter stored.
 */
#pragma once
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/Infrastructure/UI/ILoadingPanel.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"

namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
}

namespace _1CodeBase::Infrastructure::StateManagement::States {

// The level path, entered after loading and after every run.
class MenuState : public IPaylodedState<bool, bool> {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, Factories::IGameFactory&,
                                    _1CodeBase::UI::Services::Factory::IUIFactory&, UI::ILoadingPanel&>;
  MenuState(GameStateMachine& gameStateMachine, Factories::IGameFactory& gameFactory,
            _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory, UI::ILoadingPanel& loadingPanel)
      : _gameStateMachine(gameStateMachine), _gameFactory(gameFactory), _uiFactory(uiFactory), _loadingPanel(loadingPanel) {}

  // loadNextLevel decides the path: when it is true, a missing level manager throws.
  // isLevelCompleted is only handed on to LoadNextLevel and has no effect otherwise.
  engine::Task<> Enter(bool isLevelCompleted, bool loadNextLevel) override;
  engine::Task<> Exit() override;

 private:
  GameStateMachine& _gameStateMachine;
  Factories::IGameFactory& _gameFactory;
  _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
  UI::ILoadingPanel& _loadingPanel;
  GameLogic::LevelLogic::LevelManager* _levelManager = nullptr;
  engine::Ref<engine::SceneObject> _levelManagerCanvas;
  // Enter only fetches this screen; Exit switches it off so it cannot stay on over the next state.
  engine::Ref<engine::SceneObject> _enchantmentBooksCanvas;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
