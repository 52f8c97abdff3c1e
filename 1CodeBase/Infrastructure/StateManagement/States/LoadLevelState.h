/*
 * Declares the state between loaded progress and the menu. Enter clears and warms the asset cache
 * and loads the scene; the loader's callback then starts the build, which ends by entering the
 * menu state.
 */
#pragma once
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/SceneManagement/ISceneLoader.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/IExitableState.h"
#include "1CodeBase/UI/Services/Factory/IUIFactory.h"
#include "engine/di/Container.h"

#include <string>

namespace _1CodeBase::Infrastructure::StateManagement::States {

// Loads the game scene, then builds the world and the screens on it.
class LoadLevelState : public IPaylodedState<std::string> {
 public:
  using Inject = engine::di::Inject<GameStateMachine&, SceneManagement::ISceneLoader&, Factories::IGameFactory&,
                                    _1CodeBase::UI::Services::Factory::IUIFactory&>;
  LoadLevelState(GameStateMachine& gameGameStateMachine, SceneManagement::ISceneLoader& sceneLoader,
                 Factories::IGameFactory& gameFactory, _1CodeBase::UI::Services::Factory::IUIFactory& uiFactory)
      : _gameStateMachine(gameGameStateMachine),
        _sceneLoader(sceneLoader),
        _gameFactory(gameFactory),
        _uiFactory(uiFactory) {}

  // Completes without waiting for the build that the callback starts, so its end does not mean
  // that the world is ready.
  engine::Task<> Enter(std::string sceneName) override;
  engine::Task<> Exit() override { co_return; }

 private:
  // The scene-loaded callback: starts the world and screen build, which nobody awaits.
  void OnLoaded();
  // The steps run strictly one after another; if one throws, the later ones are skipped and the
  // menu is not entered.
  engine::Task<> OnLoadedAsync();
  // Needs the merge table and the level manager to exist, as both are passed to the screens.
  engine::Task<> InitUI();

  GameStateMachine& _gameStateMachine;
  SceneManagement::ISceneLoader& _sceneLoader;
  Factories::IGameFactory& _gameFactory;
  _1CodeBase::UI::Services::Factory::IUIFactory& _uiFactory;
};

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
