#include "1CodeBase/Infrastructure/StateManagement/States/MenuState.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/Infrastructure/StateManagement/States/Required.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

// With a new level it goes straight on to the merge table, whose transition runs this state's
// Exit (the level path off again) before the call returns.
engine::Task<> MenuState::Enter(bool isLevelCompleted, bool loadNextLevel) {
  Services::Log::Log::Info("Entered GameMenuState");
  _levelManager = _gameFactory.LevelManager();
  _levelManagerCanvas = _uiFactory.LevelManagerCanvas();
  _enchantmentBooksCanvas = _uiFactory.EnchantmentBooksCanvas();
  if (loadNextLevel) Required(_levelManager, "level manager").LoadNextLevel(isLevelCompleted);
  Required(_levelManagerCanvas.Get(), "level path screen").SetActive(true);
  _loadingPanel.Hide();
  if (loadNextLevel) _gameStateMachine.Enter<MergeTableState>().Forget();
  co_return;
}

engine::Task<> MenuState::Exit() {
  Services::Log::Log::Info("Exited GameMenuState");
  Required(_levelManagerCanvas.Get(), "level path screen").SetActive(false);
  Required(_enchantmentBooksCanvas.Get(), "books screen").SetActive(false);
  co_return;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
