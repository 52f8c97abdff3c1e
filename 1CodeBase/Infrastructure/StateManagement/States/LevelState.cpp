#include "1CodeBase/Infrastructure/StateManagement/States/LevelState.h"

#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordUpgradePopup.h"
#include "1CodeBase/UI/Popups/WatchAdForSwordsAddPopup.h"
#include "1CodeBase/Infrastructure/StateManagement/States/Required.h"
#include "engine/random/Random.h"

#include <stdexcept>

namespace _1CodeBase::Infrastructure::StateManagement::States {

namespace {
void Offer(_1CodeBase::UI::LevelUI::RewardedPopup* popup) {
  if (!popup) throw std::runtime_error("The run screen lacks a boost popup");
  if (auto* object = popup->Popup.Get()) object->SetActive(true);
  popup->ShowPopup();
}
}  // namespace

// Every third run from the third on, once the level's target has been shown, offers one of the two
// popups; the third run always the extra swords.
engine::Task<> LevelState::Enter() {
  auto* levelManager = &Required(_gameFactory.LevelManager(), "level manager");
  const bool shown = levelManager->WasCurrentLevelTargetShown();
  levelManager->StartCurrentLevel();
  const int32_t runs = levelManager->RunsCompleted();
  if (runs >= 3 && shown && runs % 3 == 0) {
    // The popups are looked up only when one is offered: a run without an offer needs no run screen.
    auto* levelCanvas = _uiFactory.LevelCanvas();
    if (!levelCanvas) throw std::runtime_error("No run screen to offer a popup on");
    auto* addSwords = levelCanvas->GetComponent<_1CodeBase::UI::LevelUI::WatchAdForSwordsAddPopup>();
    auto* upgrade = levelCanvas->GetComponent<_1CodeBase::UI::LevelUI::WatchAdForSwordUpgradePopup>();
    const float r = engine::Random::Value();
    if (r < 0.5f && levelManager->RunsCompleted() != 3)
      Offer(upgrade);
    else
      Offer(addSwords);
  }
  co_return;
}

engine::Task<> LevelState::Exit() { co_return; }

}  // namespace _1CodeBase::Infrastructure::StateManagement::States
