/*
 * Decides after a level whether to show the rate popup, and turns a reported rating into the
 * platform's in-app review and a one-time coin reward. Construct starts fetching a review info
 * ahead of time and subscribes to the hiding of the level-finish panel and to the popup's rate
 * event. The first leads to CheckRateCondition, the second to Rate, which spends the stored info
 * on launching the review and then saves the rated flag in the preferences.
 */
#include "1CodeBase/UI/RateUs/RateUsUI.h"

#include <string>

#include "1CodeBase/GameLogic/LevelLogic/LevelFinishUI.h"
#include "1CodeBase/GameLogic/LevelLogic/LevelManager.h"
#include "1CodeBase/GameLogic/PlayerLogic/Wallet.h"
#include "1CodeBase/Infrastructure/Factories/IGameFactory.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/UI/RateUs/IRatePopup.h"
#include "engine/storage/Preferences.h"

namespace _1CodeBase::UI::RateUs {

using GameLogic::LevelLogic::Level;
using GameLogic::LevelLogic::LevelFinishUI;
using Services::Log::Log;

void RateUsUI::Construct(Infrastructure::Factories::IGameFactory& gameFactory) {
  _levelManager = gameFactory.LevelManager();
  _wallet = gameFactory.Wallet();
  if (_zepRateUsPanel) _ratePopup = _zepRateUsPanel->GetComponent<IRatePopup>();
  _hasUserRated = engine::Preferences::GetInt(HasUserRatedKey, 0) == 1;
  try {
    _reviewManager = engine::platform::InAppReview().CreateClient();
  } catch (const std::exception& e) {
    Log::Warning(std::string("Failed to create ReviewManager: ") + e.what());
    // Without a review client the subscriptions below are not made either, so the prompt stays
    // silent for this component.
    return;
  }
  if (!_hasUserRated) StartRoutine(RequestReviewInfo());
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(COINS_REWARD));
  _panelHidden = LevelFinishUI::OnLevelFinishPanelHidden.Subscribe([this](Level*) { CheckRateCondition(); });
  if (_ratePopup) _rated = _ratePopup->RateEvent().Subscribe([this] { StartRoutine(Rate()); });
}

void RateUsUI::CheckRateCondition() {
  // The call that brings the counter to 0 goes on to the checks. From 10 after a showing, nine
  // calls return here and the tenth may show the popup again.
  if (_skipShowForRunsCompleted > 0) {
    --_skipShowForRunsCompleted;
    if (_skipShowForRunsCompleted > 0) return;
  }
  // Failing here leaves the counter at 0, so the next call comes straight back to these checks.
  if (!_levelManager || _levelManager->RunsCompleted() < START_SHOWING_AT_RUNS_COMPLETED || _hasUserRated) return;
  if (_ratePopup) _ratePopup->Show(-1);
  _skipShowForRunsCompleted = SKIP_COUNT_AFTER_SHOW;
}

engine::Routine RateUsUI::RequestReviewInfo() {
  if (_isRequestingReviewInfo || _hasUserRated || !_reviewManager) co_return;
  // Keeps a second request from starting while this one waits; it is cleared on failure too, so
  // Rate can ask again.
  _isRequestingReviewInfo = true;
  auto request = _reviewManager->RequestReviewInfo();
  co_await engine::WaitUntil{[request] { return request->IsDone(); }};
  if (request->Error() != engine::platform::ReviewErrorCode::NoError)
    Log::Warning(std::string("RequestReviewFlow failed: ") + engine::platform::ReviewErrorName(request->Error()));
  else
    _reviewInfo = request->Info();
  _isRequestingReviewInfo = false;
}

engine::Routine RateUsUI::Rate() {
  if (_hasUserRated || !_reviewManager) co_return;
  if (!_reviewInfo) {
    if (_isRequestingReviewInfo) co_return;
    co_await engine::WaitForRoutine{StartRoutine(RequestReviewInfo())};
    // A failed request leaves no info behind, and there is nothing to launch.
    if (!_reviewInfo) co_return;
  }
  // Each info is used once; taken now so that a second rating meanwhile cannot reuse it.
  const engine::platform::ReviewInfo info = *_reviewInfo;
  _reviewInfo.reset();
  auto launch = _reviewManager->LaunchReviewFlow(info);
  co_await engine::WaitUntil{[launch] { return launch->IsDone(); }};
  if (launch->Error() != engine::platform::ReviewErrorCode::NoError) {
    Log::Warning(std::string("LaunchReviewFlow failed: ") + engine::platform::ReviewErrorName(launch->Error()));
    co_return;
  }
  if (_hasUserRated) co_return;  // two flows overlapped: the reward is paid once
  _hasUserRated = true;
  if (_wallet) _wallet->AddCoins(COINS_REWARD);
  // Construct compares the stored value with 1, so a later session neither prompts nor pays again.
  engine::Preferences::SetInt(HasUserRatedKey, 1);
  engine::Preferences::Save();
}

}  // namespace _1CodeBase::UI::RateUs
