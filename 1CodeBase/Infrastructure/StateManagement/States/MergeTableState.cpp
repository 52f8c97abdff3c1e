/*
 * Switches the merge table and its screen on, adds the books and meta-layer screens when the
 * player has got far enough, and switches all four off on leaving. Enter looks everything up first
 * and stores it in fields, which the two checks and Exit then read.
 */
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"

#include "1CodeBase/GameLogic/EnchantmentBooksLogic/EnchantmentBooks.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/PlayerLogic/Player.h"
#include "1CodeBase/Infrastructure/StateManagement/States/Required.h"
#include "1CodeBase/Services/Log/Log.h"

namespace _1CodeBase::Infrastructure::StateManagement::States {

namespace {
// Accepts null, so a screen that is not there is passed over.
void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

engine::Task<> MergeTableState::Enter() {
  Services::Log::Log::Info("Entered MergeTableState");
  _mergeTableCanvas = _uiFactory.MergeTableCanvas();
  SetActive(_mergeTableCanvas.Get(), true);
  _mergeTable = &Required(_gameFactory.MergeTable(), "merge table").Object();
  _mergeTable->SetActive(true);
  // Must be set before the two checks below, which use it without a test.
  _levelManager = &Required(_gameFactory.LevelManager(), "level manager");
  _enchantmentBooksCanvas = _uiFactory.EnchantmentBooksCanvas();
  CheckForEnchantmentBooksCanvasCondition();
  _metalayerCanvas = _uiFactory.MetaLayerCanvas();
  CheckForMetaLayerCanvasCondition();
  // Raised last, so listeners find the table and screens already switched on.
  OnEntered.Raise();
  co_return;
}

// Only ever switches the screen on. The books are consulted only at level index 0 or 1.
void MergeTableState::CheckForEnchantmentBooksCanvasCondition() {
  // Index 2 and above shows the screen outright; 0 and 1 need at least one completed book.
  if (_levelManager->CurrentLevelIndex() > 1) {
    SetActive(_enchantmentBooksCanvas.Get(), true);
    return;
  }
  auto* player = _gameFactory.Player();
  auto* books = player ? player->EnchantmentBooks.Get() : nullptr;
  // Without a player or books the screen keeps the state it had.
  if (!books) return;
  for (const auto& book : books->EnchantmentBooksList())
    if (book->IsCompleted()) {
      SetActive(_enchantmentBooksCanvas.Get(), true);
      return;
    }
}

void MergeTableState::CheckForMetaLayerCanvasCondition() {
  // The sixth completed run is the first to pass; at 5 nothing changes.
  if (_levelManager->RunsCompleted() > 5) SetActive(_metalayerCanvas.Get(), true);
}

engine::Task<> MergeTableState::Exit() {
  Services::Log::Log::Info("Exited MergeTableState");
  SetActive(_mergeTableCanvas.Get(), false);
  SetActive(_mergeTable.Get(), false);
  SetActive(_enchantmentBooksCanvas.Get(), false);
  SetActive(_metalayerCanvas.Get(), false);
  co_return;
}

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
