#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"

#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> LoadLevelState::Enter(std::string sceneName) {
  Services::Log::Log::Info("Entered LoadLevelState, loading " + sceneName + " scene");
  _gameFactory.CleanUp();
  _gameFactory.WarmUp().Forget();
  co_await _sceneLoader.Load(sceneName, [this] { OnLoaded(); });
}

// The world and the screens are built here once their factories exist.
void LoadLevelState::OnLoaded() {}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
