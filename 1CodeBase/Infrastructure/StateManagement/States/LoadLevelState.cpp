#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"

#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> LoadLevelState::Enter(std::string sceneName) {
  Services::Log::Log::Info("Entered LoadLevelState, loading " + sceneName + " scene");
  _gameFactory.CleanUp();
  _gameFactory.WarmUp().Forget();
  co_await _sceneLoader.Load(sceneName, [this] { OnLoaded(); });
}

void LoadLevelState::OnLoaded() { OnLoadedAsync().Forget(); }

// The level screen first, then the world; the table takes its saved state only once the level
// manager exists; then the other screens, and on to the menu for a new level.
engine::Task<> LoadLevelState::OnLoadedAsync() {
  co_await _uiFactory.CreateLevelCanvas();
  co_await _gameFactory.InitializeGame();
  co_await _gameFactory.CreateLevelManager();
  _gameFactory.MergeTable()->Initialize();
  co_await InitUI();
  _gameStateMachine.Enter<MenuState, bool, bool>(false, true).Forget();
}

engine::Task<> LoadLevelState::InitUI() {
  co_await _uiFactory.CreateUIElements(_gameFactory.MergeTable(), _gameFactory.LevelManager());
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
