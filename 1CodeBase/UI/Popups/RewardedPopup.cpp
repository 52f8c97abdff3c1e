/*
 * Runs one rewarded offer from opening to answer, while subclasses supply the placement, the
 * reward and the decline. BindServices connects the buttons, and two pieces of state guard what
 * follows: _pending blocks further presses, and _opening rises on show and on hide so that late
 * callbacks can tell their offer is over.
 */
#include "1CodeBase/UI/Popups/RewardedPopup.h"

#include "1CodeBase/Services/Ads/IAdsService.h"
#include "1CodeBase/Services/Input/IInputService.h"
#include "engine/async/Routine.h"

namespace _1CodeBase::UI::LevelUI {

void RewardedPopup::BindServices(Services::Ads::IAdsService& adsService, Services::Input::IInputService& inputService) {
  _adsService = &adsService;
  _inputService = &inputService;
  if (auto* b = _watchAdButton.Get()) _watchClick = b->OnClick().AddListener([this] { OnWatchAdClicked(); });
  if (auto* b = _noThanksButton.Get()) _noThanksClick = b->OnClick().AddListener([this] { OnNoThanksClicked(); });
}

void RewardedPopup::ShowPopup() {
  ++_opening;
  _pending = false;
  if (_inputService) _inputService->DisableRunInput();
  if (auto* b = _noThanksButton.Get()) b->Object().SetActive(false);
  // Without this, reopening 0.4 seconds after the first opening would show the button after 0.6
  // seconds instead of a full one.
  if (_noThanksDelay) StopRoutine(_noThanksDelay);
  // The popup is passed as a parameter, not captured: the lambda object is gone after this
  // statement, but the coroutine keeps its parameters across the wait.
  _noThanksDelay = StartRoutine([](RewardedPopup& self) -> engine::Routine {
    co_await engine::WaitForSeconds{NO_THANKS_BUTTON_DELAY};
    if (auto* b = self._noThanksButton.Get()) b->Object().SetActive(true);
  }(*this));
}

void RewardedPopup::OnWatchAdClicked() {
  if (_pending || !_adsService) return;
  _pending = true;
  const uint64_t opening = _opening;
  _adsService->ShowRewardedAd(
      [this, opening](bool earned) {
        // A request made at opening 1 is dropped if HidePopup has since raised the number to 2.
        // The _pending test also ignores a second answer to the same request.
        if (opening != _opening || !_pending) return;
        _pending = false;
        // An ad that earned nothing leaves the popup open, and both buttons can be used again.
        if (earned) GrantReward();
      },
      Placement());
}

void RewardedPopup::OnNoThanksClicked() {
  if (_pending) return;
  // Stays set until the popup hides or opens again, so no press gets through while a decline waits
  // for its ad.
  _pending = true;
  Decline();
}

void RewardedPopup::HidePopup() {
  _pending = false;
  // Makes closers and ad answers from this opening stale, even before the next one starts.
  ++_opening;
  if (auto* p = Popup.Get()) p->SetActive(false);
}

}  // namespace _1CodeBase::UI::LevelUI

namespace _1CodeBase::UI::LevelUI {

std::function<void()> RewardedPopup::Closer() {
  const uint64_t opening = _opening;
  return [this, opening] {
    if (opening == _opening) HidePopup();
  };
}

}  // namespace _1CodeBase::UI::LevelUI
