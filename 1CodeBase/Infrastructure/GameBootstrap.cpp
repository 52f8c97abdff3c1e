/*
 * Boots the game: on the object's first frame it creates the states, registers them with the state
 * machine and enters the bootstrap state. Construct must have run by then, because Boot uses both
 * pointers unchecked.
 */
#include "1CodeBase/Infrastructure/GameBootstrap.h"

#include "1CodeBase/Infrastructure/StateManagement/States/BootstrapState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LoadLevelState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/LoadProgressState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"

namespace _1CodeBase::Infrastructure {

using namespace StateManagement::States;

void GameBootstrap::Construct(StateManagement::GameStateMachine& gameStateMachine,
                              StateManagement::StatesFactory& statesFactory) {
  _gameStateMachine = &gameStateMachine;
  _statesFactory = &statesFactory;
}

// Nobody awaits the boot: a failure reaches the engine log and the game stays on the loading screen.
void GameBootstrap::OnFirstFrame() { Boot().Forget(); }

engine::Task<> GameBootstrap::Boot(engine::Owned) {
  auto& machine = *_gameStateMachine;
  auto& factory = *_statesFactory;
  // Registration is complete before the first Enter, since entering an unregistered state throws.
  // The order among these lines does not matter, but registering one class twice throws.
  machine.RegisterState(factory.Create<BootstrapState>());
  machine.RegisterState(factory.Create<LevelState>());
  machine.RegisterState(factory.Create<LoadLevelState>());
  machine.RegisterState(factory.Create<LoadProgressState>());
  machine.RegisterState(factory.Create<MenuState>());
  machine.RegisterState(factory.Create<MergeTableState>());
  machine.RegisterState(factory.Create<MetaLayerState>());
  // The bootstrap state enters the progress state from within its own Enter, so this await covers
  // that step too.
  co_await machine.Enter<BootstrapState>();
}

}  // namespace _1CodeBase::Infrastructure
