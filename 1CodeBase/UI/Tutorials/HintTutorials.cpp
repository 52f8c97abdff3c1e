/*
 * Runs two one-time hints from saved flags and events. Construct reads the flag and, if the hint
 * was seen, subscribes to nothing; otherwise one event leads to ShowTutorial and another to
 * HideTutorial. Hiding stops the hand, sets the shared flag, drops the subscriptions and writes
 * the flag to the save record. OnDisabled drops the subscriptions without marking the hint as
 * seen.
 */
#include "1CodeBase/Data/TutorialsData.h"
#include "1CodeBase/GameLogic/FinishLogic/Finish.h"
#include "1CodeBase/GameLogic/LevelLogic/Level.h"
#include "1CodeBase/GameLogic/PlayerLogic/FinishCrosshair.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "1CodeBase/UI/Tutorials/FinishTutorialUI.h"
#include "1CodeBase/UI/Tutorials/MovementTutorialUI.h"
#include "engine/async/Routine.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::UI::Tutorials {

void HintTutorial::ShowHint() {
  if (auto* t = _tutorial.Get()) t->SetActive(true);
  // The tween moves x alone to 190 and back, one second each way, and loops without end until
  // HideHint kills it. Reading y at each step leaves the hand's height as it is.
  if (auto* hand = _handIcon.Get())
    engine::Tween::To(
        *hand, [hand] { return hand->AnchoredPosition().x; },
        [hand](float x) { hand->SetAnchoredPosition({x, hand->AnchoredPosition().y}); }, HandX, HandSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void HintTutorial::HideHint() {
  if (auto* t = _tutorial.Get()) t->SetActive(false);
  if (auto* hand = _handIcon.Get()) engine::Tween::Kill(*hand);
  _tutorialWasShown = true;
}

void MovementTutorialUI::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                                   Services::Input::IInputService& inputService) {
  _saveLoadService = &saveLoadService;
  _inputService = &inputService;
  _tutorialWasShown = saveLoadService.TutorialsData().MovementTutorialShown;
  if (_tutorialWasShown) return;
  _pressHandler = inputService.Actions().Run().Press().Performed().Subscribe(
      [this](const engine::input::CallbackContext&) { HideTutorial(); });
  _onLevelStartedHandler =
      GameLogic::LevelLogic::Level::OnLevelStarted.Subscribe([this](GameLogic::LevelLogic::Level*) { ShowTutorial(); });
}

void MovementTutorialUI::ShowTutorial() {
  if (_tutorialWasShown) return;
  // The lambda is a temporary, gone after this statement while the routine still waits, so self is
  // passed as a parameter, which the coroutine keeps, and not captured.
  StartRoutine([](MovementTutorialUI& self) -> engine::Routine {
    co_await engine::WaitForSeconds{ShowDelay};
    // A press during the 3.5 seconds already ends the tutorial, so the flag is tested again after
    // the wait.
    if (!self._tutorialWasShown) self.ShowHint();
  }(*this));
}

void MovementTutorialUI::HideTutorial() {
  if (_tutorialWasShown) return;
  HideHint();
  _pressHandler.Reset();
  _onLevelStartedHandler.Reset();
  if (!_saveLoadService) return;
  // The whole record is read back and one field changed, so the flags of the other tutorials
  // survive the save.
  Data::TutorialsData record = _saveLoadService->TutorialsData();
  record.MovementTutorialShown = true;
  _saveLoadService->SaveTutorialData(record);
}

void MovementTutorialUI::OnDisabled() {
  _pressHandler.Reset();
  _onLevelStartedHandler.Reset();
}

void FinishTutorialUI::Construct(Services::SaveLoad::ISaveLoadService& saveLoadService,
                                 GameLogic::PlayerLogic::FinishCrosshair* finishCrosshair) {
  _saveLoadService = &saveLoadService;
  _tutorialWasShown = saveLoadService.TutorialsData().FinishTutorialShown;
  if (_tutorialWasShown) return;
  _finishEntered = GameLogic::FinishLogic::Finish::OnFinishEntered.Subscribe(
      [this](GameLogic::FinishLogic::Finish* finish) { ShowTutorial(finish); });
  if (finishCrosshair)
    _bossAimed = finishCrosshair->OnBossAimed.Subscribe([this](engine::SceneObject&) { HideTutorial(); });
}

void FinishTutorialUI::ShowTutorial(GameLogic::FinishLogic::Finish* finish) {
  // The hint belongs to boss levels; at another finish it stays unseen and can still show later.
  if (_tutorialWasShown || !finish || !finish->IsBossLevel) return;
  ShowHint();
}

void FinishTutorialUI::HideTutorial() {
  if (_tutorialWasShown) return;
  HideHint();
  _finishEntered.Reset();
  _bossAimed.Reset();
  if (!_saveLoadService) return;
  Data::TutorialsData record = _saveLoadService->TutorialsData();
  record.FinishTutorialShown = true;
  _saveLoadService->SaveTutorialData(record);
}

void FinishTutorialUI::OnDisabled() {
  _finishEntered.Reset();
  _bossAimed.Reset();
}

}  // namespace _1CodeBase::UI::Tutorials
