/*
 * Implements two small components: a button that enters the merge table state and a canvas that
 * switches a progress bar on level and finish events. Both keep their subscriptions as members and
 * do nothing where a reference is unset.
 */
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MergeTableState.h"
#include "1CodeBase/UI/LevelUI/LevelCanvas.h"
#include "1CodeBase/UI/LevelUI/PlayButtonUI.h"

namespace _1CodeBase::UI::LevelUI {

void PlayButtonUI::Construct(Infrastructure::StateManagement::GameStateMachine& gameStateMachine) {
  _gameStateMachine = &gameStateMachine;
  if (auto* b = _button.Get()) _click = b->OnClick().AddListener([this] { OnClick(); });
}

void PlayButtonUI::OnClick() {
  // A click handler cannot await, so the task is let go and the state change runs on by itself.
  if (_gameStateMachine)
    _gameStateMachine->Enter<Infrastructure::StateManagement::States::MergeTableState>().Forget();
}

// The events are static, so the bar follows whichever level raises them. A run that ends before
// the finish is caught by the third subscription; in a run that reaches it, hiding twice does no
// harm.
void LevelCanvas::OnWake() {
  using GameLogic::LevelLogic::Level;
  _levelStarted = Level::OnLevelStarted.Subscribe([this](Level*) { SetBarShown(true); });
  _finishEntered = GameLogic::FinishLogic::Finish::OnFinishEntered.Subscribe(
      [this](GameLogic::FinishLogic::Finish*) { SetBarShown(false); });
  _levelFinished = Level::OnLevelFinished.Subscribe([this](Level*) { SetBarShown(false); });
}

void LevelCanvas::SetBarShown(bool shown) {
  if (auto* bar = _levelProgressBar.Get()) bar->SetActive(shown);
}

}  // namespace _1CodeBase::UI::LevelUI
