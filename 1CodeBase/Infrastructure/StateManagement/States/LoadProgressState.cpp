#include "1CodeBase/Infrastructure/StateManagement/States/LoadProgressState.h"

#include "1CodeBase/Infrastructure/InfrastructureAssetPath.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"

#include <string>

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> LoadProgressState::Enter() {
  LoadProgressOrInitNew();
  // Not awaited: Enter completes when the level state first suspends, at the scene load.
  _gameStateMachine.Enter<LoadLevelState, std::string>(InfrastructureAssetPath::MainScene).Forget();
  co_return;
}

// The save records and their first-run fillers come with the storage work.
void LoadProgressState::LoadProgressOrInitNew() {}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
