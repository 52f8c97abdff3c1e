#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> LoadLevelState::Enter(std::string sceneName) {
  _gameFactory.CleanUp();
  _gameFactory.WarmUp().Forget();
  co_await _sceneLoader.Load(sceneName, [this] { OnLoaded(); });
}

// The world and the screens are built here once their factories exist.
void LoadLevelState::OnLoaded() {}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
