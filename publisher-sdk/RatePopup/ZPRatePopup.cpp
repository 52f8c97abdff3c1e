/*
 * Takes the popup from being shown to an answer. Show checks the saved flags, then InitPopup puts
 * the windows, the close button and the stars in their starting state. A tapped star goes through
 * SelectStar, which either swaps in the improvement window or submits, hides the popup and raises
 * OnRate. The improvement window's button submits without raising OnRate.
 */
#include "publisher-sdk/RatePopup/ZPRatePopup.h"

#include "engine/async/Routine.h"
#include "publisher-sdk/Data/ADataManager.h"

namespace Stellkit {

void ZPRatePopup::OnWake() {
  InitPopup(-1);
  InitButtons();
}

void ZPRatePopup::InitPopup(int value) {
  if (auto* stars = _starsWindow.Get()) stars->SetActive(true);
  if (auto* improvement = _improvementWindow.Get()) improvement->SetActive(false);
  if (auto* close = _bStarClose.Get()) close->Object().SetActive(false);
  // A delay still running from an earlier start would bring the close button back too soon.
  StopRoutine(_closeDelay);
  // A routine needs an active object: the popup woken switched off starts its delay when shown.
  if (Object().ActiveInHierarchy()) _closeDelay = StartRoutine(DelayCloseButtonActivation());
  // initialValue is an index counted from 0, so 4 lights five stars.
  if (value < 0) value = initialValue;
  SelectStar(value, false);
}

engine::Routine ZPRatePopup::DelayCloseButtonActivation() {
  co_await engine::WaitForSeconds{closeButtonDelay};
  if (auto* close = _bStarClose.Get()) close->Object().SetActive(true);
}

void ZPRatePopup::InitButtons() {
  _clicks.clear();
  if (auto* close = _bStarClose.Get())
    _clicks.push_back(Tie(close->OnClick().AddListener([this] {
      Object().SetActive(false);
      onComplete.Raise(false);
    })));
  if (auto* submit = _bImprovementSubmit.Get())
    _clicks.push_back(Tie(submit->OnClick().AddListener([this] {
      Object().SetActive(false);
      Submit();
    })));
  for (std::size_t j = 0; j < _bStars.size(); ++j)
    if (auto* button = _bStars[j].button.Get())
      _clicks.push_back(Tie(button->OnClick().AddListener([this, j] { SelectStar(static_cast<int>(j), true); })));
}

void ZPRatePopup::SelectStar(int index, bool submit) {
  for (std::size_t j = 0; j < _bStars.size(); ++j)
    if (auto* image = _bStars[j].image.Get()) image->SetSprite(static_cast<int>(j) <= index ? _iStar : _iEmptyStar);
  if (!submit) return;
  // The index counts from 0 and the threshold counts stars. With a threshold of 4, index 2 (three
  // stars) opens the improvement window and index 3 (four stars) goes on to Submit.
  if (index < minValueForRedirect - 1) {
    if (auto* improvement = _improvementWindow.Get()) improvement->SetActive(true);
    if (auto* stars = _starsWindow.Get()) stars->SetActive(false);
    return;
  }
  Submit();
  Object().SetActive(false);
  OpenStorePage();
}

void ZPRatePopup::Submit() {
  if (auto* stars = _starsWindow.Get()) stars->SetActive(false);
  // Listeners run before the done flag is saved, so GetRatePopupDone still gives the old value
  // inside them.
  onComplete.Raise(true);
  SetRatePopupDone(true);
}

void ZPRatePopup::OpenStorePage() {
  if (OnRate.HasSubscribers()) OnRate.Raise();
}

void ZPRatePopup::Show(int value) {
  if (GetRatePopupDone() || (showOnce && GetRatePopupShown())) return;
  // Activation comes first because InitPopup starts the close delay only on an active object.
  Object().SetActive(true);
  InitPopup(value);
  SetRatePopupShown(true);
}

bool ZPRatePopup::GetRatePopupShown() const { return ADataManager::GetBool(RATE_POPUP_SHOWN, false); }
void ZPRatePopup::SetRatePopupShown(bool value) { ADataManager::SetBool(RATE_POPUP_SHOWN, value); }
bool ZPRatePopup::GetRatePopupDone() const { return ADataManager::GetBool(RATE_POPUP_DONE, false); }
void ZPRatePopup::SetRatePopupDone(bool value) { ADataManager::SetBool(RATE_POPUP_DONE, value); }

}  // namespace Stellkit
