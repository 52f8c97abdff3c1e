/*
 * Initialises analytics and then hands control to the progress-loading state.
 */
#include "1CodeBase/Infrastructure/StateManagement/States/BootstrapState.h"

#include "1CodeBase/Infrastructure/StateManagement/States/LoadProgressState.h"
#include "engine/platform/ProgressionAnalytics.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> BootstrapState::Enter() {
  engine::platform::ProgressionAnalytics().Initialize();
  // Awaited inside this Enter: the machine runs this state's empty Exit, then the progress state's
  // Enter, before control returns here.
  co_await EnterLoadProgressState();
}

engine::Task<> BootstrapState::EnterLoadProgressState() { co_await _gameStateMachine.Enter<LoadProgressState>(); }

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
