/*
 * Holds the state that links run counting, the popup and the review flow of the rate-us prompt.
 * CheckRateCondition works on the skip counter and the rated flag, while the two routines share
 * the stored review info and the request flag. Construct has to run first, since it fills the
 * pointers and makes the subscriptions.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "engine/platform/InAppReview.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Infrastructure::Factories {
class IGameFactory;
}
namespace _1CodeBase::GameLogic::LevelLogic {
class LevelManager;
class Level;
}
namespace _1CodeBase::GameLogic::PlayerLogic {
class Wallet;
}

namespace _1CodeBase::UI::RateUs {

class IRatePopup;

// Offers the rate popup now and then after runs, and pays once for a completed store review.
class RateUsUI : public engine::Component {
 public:
  static constexpr int32_t START_SHOWING_AT_RUNS_COMPLETED = 4;
  static constexpr int32_t SKIP_COUNT_AFTER_SHOW = 10;
  static constexpr int32_t COINS_REWARD = 100;
  static constexpr const char* HasUserRatedKey = "HasUserRated";

  RateUsUI() = default;
  // Copies just the two template references. The copy starts with fresh counters, no subscriptions
  // and no collaborators, and needs its own Construct.
  RateUsUI(const RateUsUI& other)
      : engine::Component(other), _zepRateUsPanel(other._zepRateUsPanel), _rewardAmountText(other._rewardAmountText) {}

  void Construct(Infrastructure::Factories::IGameFactory& gameFactory);
  void CheckRateCondition();
  engine::Routine Rate();
  engine::Routine RequestReviewInfo();

  bool HasUserRated() const { return _hasUserRated; }
  int32_t SkipShowForRunsCompleted() const { return _skipShowForRunsCompleted; }

  // Set in the screen template.
  engine::Ref<engine::SceneObject> _zepRateUsPanel;
  engine::Ref<engine::ui::Text> _rewardAmountText;

 private:
  GameLogic::LevelLogic::LevelManager* _levelManager = nullptr;
  GameLogic::PlayerLogic::Wallet* _wallet = nullptr;
  IRatePopup* _ratePopup = nullptr;
  std::shared_ptr<engine::platform::IReviewClient> _reviewManager;
  // Filled by RequestReviewInfo and emptied by Rate before the launch, so a retry after a failed
  // launch requests a new one.
  std::optional<engine::platform::ReviewInfo> _reviewInfo;
  bool _isRequestingReviewInfo = false;
  bool _hasUserRated = false;
  // Starting from 4, the first three calls return early and the fourth reaches the run check.
  int32_t _skipShowForRunsCompleted = START_SHOWING_AT_RUNS_COMPLETED;
  engine::Subscription _panelHidden, _rated;
};

}  // namespace _1CodeBase::UI::RateUs
