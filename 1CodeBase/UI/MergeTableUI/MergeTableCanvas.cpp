/*
 * Decides which controls of the merge-table screen are visible as the player progresses, and
 * raises its canvas when the spin-wheel popup opens. Construct sets the controls from the level
 * manager and listens to static events; the panel handler later turns on what was still hidden and
 * then ends its own subscription. The raised sort order stays until SetDefaultSortingOrder is
 * called.
 */
#include "1CodeBase/UI/MergeTableUI/MergeTableCanvas.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableGiftBox.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "engine/core/SceneObject.h"

namespace _1CodeBase::UI::MergeTableUI {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (auto* p = o.Get()) p->SetActive(active);
}
// An unset reference counts as off, the same as an inactive object.
bool IsOn(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
}  // namespace

void MergeTableCanvas::Construct(Infrastructure::Factories::IGameFactory& gameFactory) {
  _gameFactory = &gameFactory;
  _canvas = GetComponent<engine::ui::Canvas>();
  auto* levelManager = gameFactory.LevelManager();
  // Without a level manager this is false, so the auto-merge controls start hidden.
  const bool runs = levelManager && levelManager->RunsCompleted() > 0;
  SetActive(_autoMergeButton, runs);
  SetActive(_autoMergeCount, runs);
  // Index 0 is enough: the home button comes with the first completed level.
  SetActive(_homeButton, levelManager && levelManager->LastCompletedLevelIndex() >= 0);
  _mysteryBox = GameLogic::MergeTableLogic::TableGiftBox::OnMysteryBoxPopped.Subscribe([this] { OnMysteryBoxPopped(); });
  // Subscribed only while a button is still missing; with both on there is nothing left to reveal.
  if (!IsOn(_autoMergeButton) || !IsOn(_homeButton))
    _panelHidden = GameLogic::LevelLogic::LevelFinishUI::OnLevelFinishPanelHidden.Subscribe(
        [this](GameLogic::LevelLogic::Level*) { OnLevelFinishPanelHidden(); });
}

void MergeTableCanvas::SetDefaultSortingOrder() {
  if (auto* canvas = _canvas.Get()) canvas->SetSortingOrder(kDefaultSortingOrder);
}

void MergeTableCanvas::OnMysteryBoxPopped() {
  if (auto* canvas = _canvas.Get()) canvas->SetSortingOrder(kPopupSortingOrder);
  SetActive(_spinWheelPopup, true);
}

void MergeTableCanvas::OnLevelFinishPanelHidden() {
  if (!IsOn(_autoMergeButton)) {
    SetActive(_autoMergeButton, true);
    SetActive(_autoMergeCount, true);
  }
  auto* levelManager = _gameFactory ? _gameFactory->LevelManager() : nullptr;
  if (levelManager && levelManager->LastCompletedLevelIndex() >= 0 && !IsOn(_homeButton)) SetActive(_homeButton, true);
  // Both buttons have to be on before the subscription goes, because the home button may need a
  // later panel than the auto-merge one.
  if (IsOn(_autoMergeButton) && IsOn(_homeButton)) _panelHidden.Reset();
}

}  // namespace _1CodeBase::UI::MergeTableUI
