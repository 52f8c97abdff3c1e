#pragma once
#include <cstdint>
#include <memory>

#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Services::Ads {
class IAdsService;
}
namespace _1CodeBase::GameLogic::EnchantmentBooksLogic {
class EnchantmentBook;
class EnchantmentBooks;
}  // namespace _1CodeBase::GameLogic::EnchantmentBooksLogic

namespace _1CodeBase::GameLogic::LevelLogic {

class Level;
class LevelRewardUI;

// The panel that follows every run: the result, the next book's progress, the rewarded
// multiply (and unlock), the free claim of the first book and the way out. A claim hides it 2 s
// later, which moves the game on to the next run.
class LevelFinishUI : public engine::Component {
 public:
  static constexpr float DELAY_PANEL_SHOW = 2.0f;
  static constexpr float STAGE_COMPLETED_DELAY_PANEL_SHOW = 3.0f;
  static constexpr float BOSS_DELAY_PANEL_SHOW = 1.0f;
  static constexpr float NO_THANKS_DELAY = 2.0f;
  static constexpr float FILL_ANIMATION_TIME = 1.0f;
  static constexpr float HIDE_DELAY = 2.0f;

  engine::Ref<engine::SceneObject> _panel;
  engine::Ref<engine::SceneObject> _stageCompletedPanel;
  engine::Ref<engine::ui::Text> _levelResultText;
  engine::Ref<engine::ui::Button> _adButton;
  engine::Ref<engine::ui::Button> _freeClaimButton;
  engine::Ref<engine::ui::Button> _noThanksButton;
  engine::Ref<engine::ui::Image> _lockedEnchantmentBook;
  engine::Ref<engine::ui::Image> _unlockedEnchantmentBook;
  engine::Ref<engine::SceneObject> _shining;
  engine::Ref<engine::ui::Text> _percentageText;
  engine::Ref<engine::ui::Text> _bookEffectText;
  engine::Ref<LevelRewardUI> _levelRewardUI;
  engine::Ref<engine::ui::Text> _adRewardText;
  engine::Ref<engine::ui::Text> _adButtonText;

  static inline engine::StaticEvent<> OnLevelFinishPanelShown;
  static inline engine::StaticEvent<Level*> OnLevelFinishPanelHidden;

  LevelFinishUI();
  LevelFinishUI(const LevelFinishUI& other);
  ~LevelFinishUI() override;

  void Construct(EnchantmentBooksLogic::EnchantmentBooks& enchantmentBooks, Services::Ads::IAdsService& adsService);
  void EnablePanelWithDelay(float delay) { SwitchPanel(true, delay); }
  void DisablePanelWithDelay(float delay) { SwitchPanel(false, delay); }

  void OnAdButtonClicked();
  void OnFreeClaimButtonClicked();
  void OnNoThanksClicked();

  EnchantmentBooksLogic::EnchantmentBook* NextEnchantmentBook() const;
  bool RewardCompleted() const { return _rewardCompleted; }

 protected:
  void OnWake() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SelectNextVisualReward();
  void OnLevelFinished(Level* level);
  void UpdateVisualReward();
  void SwitchPanel(bool enable, float delay);
  void ShowPanel();
  void HidePanel();
  void OnLevelRewardClaimed();
  void CommitProgress();
  void ReleaseBook() { _nextBookLevel = 0; }
  void ShowBookElements(bool show);
  void StopNoThanksDelay();
  void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown);
  void SetPercentageText(int percent);
  // True when the claim of this showing is still open; marks it taken.
  bool TakeClaim();

  engine::Ref<Level> _level;
  Services::Ads::IAdsService* _adsService = nullptr;
  engine::Ref<EnchantmentBooksLogic::EnchantmentBooks> _enchantmentBooks;
  // The held book by its level (0: none); the books own it, so it is looked up at each use.
  int32_t _nextBookLevel = 0;
  bool _noMoreRewards = false;
  bool _rewardCompleted = false;
  bool _isFirstBookCompletion = false;
  float _percentageStart = 0.0f;
  float _percentageEnd = 0.0f;
  engine::RoutineHandle _noThanksDelay;
  // Each run's end opens one showing; a claim, and an ad's answer, belong to the showing that
  // asked for it.
  uint64_t _showing = 0;
  bool _claimed = true;
  bool _adPending = false;
  engine::Subscription _levelFinished, _levelStarted, _rewardClaimed;
  engine::Subscription _adClick, _freeClick, _noThanksClick;
};

}  // namespace _1CodeBase::GameLogic::LevelLogic
