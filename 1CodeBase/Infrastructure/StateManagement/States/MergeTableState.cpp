/*
 * Switches the merge table and its screens on when the state is entered and off when it is left.
 * Enter looks up the objects through the two factories and keeps them in members, which both
 * condition checks and Exit then use, so Enter has to run first.
 */
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/StateManagement/States/Required.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

engine::Task<> MergeTableState::Enter() {
  Services::Log::Log::Info("Entered MergeTableState");
  _mergeTableCanvas = _uiFactory.MergeTableCanvas();
  Required(_mergeTableCanvas.Get(), "merge-table screen").SetActive(true);
  _mergeTable = &Required(_gameFactory.MergeTable(), "merge table").Object();
  _mergeTable->SetActive(true);
  _levelManager = &Required(_gameFactory.LevelManager(), "level manager");
  _enchantmentBooksCanvas = _uiFactory.EnchantmentBooksCanvas();
  // Reads the level manager and books screen stored just above, so it cannot move before them.
  CheckForEnchantmentBooksCanvasCondition();
  _metalayerCanvas = _uiFactory.MetaLayerCanvas();
  CheckForMetaLayerCanvasCondition();
  // Raised last, so listeners run with the table and its screens already switched.
  OnEntered.Raise();
  co_return;
}

// Only ever switches the screen on. The books are consulted only at level index 0 or 1.
void MergeTableState::CheckForEnchantmentBooksCanvasCondition() {
  if (_levelManager->CurrentLevelIndex() > 1) {
    Required(_enchantmentBooksCanvas.Get(), "books screen").SetActive(true);
    return;
  }
  auto& player = Required(_gameFactory.Player(), "player");
  auto& books = Required(player.EnchantmentBooks.Get(), "player's books");
  // One completed book is enough; with none, or an empty list, the screen stays as it was.
  for (const auto& book : books.EnchantmentBooksList())
    if (book->IsCompleted()) {
      Required(_enchantmentBooksCanvas.Get(), "books screen").SetActive(true);
      return;
    }
}

void MergeTableState::CheckForMetaLayerCanvasCondition() {
  // Five completed runs leave the screen untouched, the sixth switches it on.
  if (_levelManager->RunsCompleted() > 5) Required(_metalayerCanvas.Get(), "meta-layer screen").SetActive(true);
}

engine::Task<> MergeTableState::Exit() {
  Services::Log::Log::Info("Exited MergeTableState");
  Required(_mergeTableCanvas.Get(), "merge-table screen").SetActive(false);
  Required(_mergeTable.Get(), "merge table").SetActive(false);
  // Switched off whether or not Enter showed it, so this screen and the next must exist even when
  // their conditions failed.
  Required(_enchantmentBooksCanvas.Get(), "books screen").SetActive(false);
  Required(_metalayerCanvas.Get(), "meta-layer screen").SetActive(false);
  co_return;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
