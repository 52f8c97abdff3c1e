/*
 * Drives the meta-layer screen from button clicks and finished levels. Construct takes the
 * MetaLayer from the factory and wires the handlers; stepping changes the shown cage index in the
 * MetaLayer, and UpdateButtons reads it back to decide which arrows are visible. The notification
 * icon goes on after a completed boss level and off again at the next UpdateButtons. Waiting
 * income also lives in the MetaLayer, from which it is shown once in Construct and paid into the
 * wallet on collection.
 */
#include "1CodeBase/UI/MetaLayerUI/MetaLayerCanvas.h"

#include <string>

#include "1CodeBase/GameLogic/MetaLayerLogic/MetaLayer.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Infrastructure/StateManagement/GameStateMachine.h"
#include "1CodeBase/Infrastructure/StateManagement/States/MetaLayerState.h"
#include "1CodeBase/Services/Ads/IAdsService.h"

namespace _1CodeBase::UI::MetaLayerUI {

// Takes over the template references only. The click handlers capture the original's this, so the
// copy has to register its own through Construct.
MetaLayerCanvas::MetaLayerCanvas(const MetaLayerCanvas& other)
    : engine::Component(other),
      _homeButton(other._homeButton),
      _metaLayerButton(other._metaLayerButton),
      _previousCageButton(other._previousCageButton),
      _nextCageButton(other._nextCageButton),
      _notificationIcon(other._notificationIcon),
      _passiveIncomeBg(other._passiveIncomeBg),
      _passiveIncomePanel(other._passiveIncomePanel),
      _passiveIncome(other._passiveIncome) {}

void MetaLayerCanvas::Construct(Infrastructure::Factories::IGameFactory& gameFactory,
                                Infrastructure::StateManagement::GameStateMachine& gameStateMachine,
                                _1CodeBase::Services::Ads::IAdsService& adsService) {
  _gameFactory = &gameFactory;
  _gameStateMachine = &gameStateMachine;
  _adsService = &adsService;
  _metaLayer = gameFactory.MetaLayer();
  // A click handler cannot await, so the task is started and let go with Forget.
  if (_metaLayerButton) _enterClick = _metaLayerButton->OnClick().AddListener([this] { EnterMetaLayer().Forget(); });
  if (_previousCageButton) _previousClick = _previousCageButton->OnClick().AddListener([this] { ShowPreviousCage(); });
  if (_nextCageButton) _nextClick = _nextCageButton->OnClick().AddListener([this] { ShowNextCage(); });
  // Has to follow the _metaLayer assignment above, because without a meta layer it returns at once
  // and the panel is not turned on.
  ShowPassiveIncomePanel();
  _levelFinished = GameLogic::LevelLogic::Level::OnLevelFinished.Subscribe(
      [this](GameLogic::LevelLogic::Level* level) {
        if (level) CheckNotificationCondition(*level);
      });
}

engine::Task<> MetaLayerCanvas::EnterMetaLayer() {
  // The callback is empty because entering the state does not wait for the ad to close.
  _adsService->ShowInterstitial([] {});
  co_await _gameStateMachine->Enter<Infrastructure::StateManagement::States::MetaLayerState>();
  // Runs after the state has been entered, so the arrows match the cage index as it is then.
  UpdateButtons();
}

void MetaLayerCanvas::ShowNextCage() {
  if (!_metaLayer) return;
  // No bounds check is made here; the next button is hidden on the last cage by UpdateButtons,
  // which must therefore follow each step.
  _metaLayer->SetShownCageIndex(_metaLayer->ShownCageIndex() + 1);
  UpdateButtons();
}

void MetaLayerCanvas::ShowPreviousCage() {
  if (!_metaLayer) return;
  _metaLayer->SetShownCageIndex(_metaLayer->ShownCageIndex() - 1);
  UpdateButtons();
}

void MetaLayerCanvas::UpdateButtons() {
  // Comes before the null check, so the icon is cleared even when there is no meta layer.
  if (_notificationIcon) _notificationIcon->SetActive(false);
  if (!_metaLayer) return;
  const int32_t shown = _metaLayer->ShownCageIndex();
  // Made signed so that an empty list gives count - 1 = -1 and hides the next button; an unsigned
  // 0 - 1 would wrap to a huge number. With 3 cages, index 0 hides the previous button, 1 shows
  // both, and 2 hides the next one as 2 < 2 is false.
  const int32_t count = static_cast<int32_t>(_metaLayer->Cages().size());
  if (_previousCageButton) _previousCageButton->Object().SetActive(shown != 0);
  if (_nextCageButton) _nextCageButton->Object().SetActive(shown < count - 1);
}

void MetaLayerCanvas::ShowPassiveIncomePanel() {
  if (!_metaLayer || !_metaLayer->PassiveIncomeExists()) return;
  if (_passiveIncome) _passiveIncome->SetText(std::to_string(_metaLayer->PassiveIncome()));
  if (_passiveIncomePanel) _passiveIncomePanel->SetActive(true);
  if (_passiveIncomeBg) _passiveIncomeBg->SetActive(true);
}

void MetaLayerCanvas::CheckNotificationCondition(GameLogic::LevelLogic::Level& level) {
  // A boss level that ended without being completed leaves the icon as it was.
  if (level.IsBossLevel && level.IsCompleted() && _notificationIcon) _notificationIcon->SetActive(true);
}

void MetaLayerCanvas::CollectPassiveIncome() {
  if (!_metaLayer) return;
  // Paid once: a second press of the collect control finds nothing waiting.
  const bool waiting = _metaLayer->PassiveIncomeExists();
  _metaLayer->SetPassiveIncomeExists(false);
  // The amount is read here before it is set to 0 below; in the other order the wallet would
  // receive nothing.
  if (waiting && _gameFactory->Wallet()) _gameFactory->Wallet()->AddCoins(_metaLayer->PassiveIncome());
  _metaLayer->SetPassiveIncome(0);
}

}  // namespace _1CodeBase::UI::MetaLayerUI
